#include "game/mods/VkCaminhao.h"

namespace game {

const ZipImportManager::Texts& VkCaminhao::texts() const {
    static const Texts t{"Mods",
                         "Caminhão ",
                         " importado com sucesso!",
                         "Caminhão extraído para: ",
                         "Erro ao importar caminhão.",
                         "Caminhao deletado: ",
                         ""};
    return t;
}

}  // namespace game
