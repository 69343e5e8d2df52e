#include "game/mods/VkTrailer.h"

namespace game {

const ZipImportManager::Texts& VkTrailer::texts() const {
    static const Texts t{"Reboques",
                         "Reboque '",
                         "' importado com sucesso!",
                         "Reboque extraído para: ",
                         "Erro ao importar reboque.",
                         "Reboque deletado: ",
                         "Erro ao deletar reboque '"};
    return t;
}

}  // namespace game
