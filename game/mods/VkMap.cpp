/*
 * Supplies the map menu's folder name and messages from one static object, so the returned
 * reference stays valid between calls.
 */
#include "game/mods/VkMap.h"

#include "game/mods/ContentFolders.h"

namespace game {

const ZipImportManager::Texts& VkMap::texts() const {
    static const Texts t{std::string(ContentFolders::mapas),
                         "Mapa ",
                         " importado com sucesso!",
                         "Mapa Extraído Para: ",
                         "Erro ao importar mapa.",
                         "",
                         ""};
    return t;
}

}  // namespace game
