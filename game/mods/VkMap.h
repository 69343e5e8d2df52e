#pragma once
// The map import menu: zip archives extracted into "Mapas".
#include <string>

#include "game/mods/ZipImportManager.h"

namespace game {

class VkMap : public ZipImportManager {
public:
    // Full path of the manager's content folder, set at creation.
    std::string mapsFolder;

    void ExcluirMapa(const std::string& nomePasta) { excluir(nomePasta); }
    void importarMapa() { importar(); }

protected:
    const Texts& texts() const override;
    std::string& folder() override { return mapsFolder; }
};

}  // namespace game
