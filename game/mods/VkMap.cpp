#include "game/mods/VkMap.h"

namespace game {

const ZipImportManager::Texts& VkMap::texts() const {
    static const Texts t{"Mapas", "Mapa ", " importado com sucesso!", "Mapa Extraído Para: ", "Erro ao importar mapa.",
                         "", ""};
    return t;
}

}  // namespace game
