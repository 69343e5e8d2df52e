/*
 * Supplies the truck menu's folder name and messages as one static object, built on the first call
 * and returned by reference afterwards.
 */
#include "game/mods/VkCaminhao.h"

#include "game/mods/ContentFolders.h"

namespace game {

const ZipImportManager::Texts& VkCaminhao::texts() const {
    static const Texts t{std::string(ContentFolders::mods),
                         "Caminhão ",
                         " importado com sucesso!",
                         "Caminhão extraído para: ",
                         "Erro ao importar caminhão.",
                         "Caminhao deletado: ",
                         ""};
    return t;
}

}  // namespace game
