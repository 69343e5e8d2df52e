#pragma once
// The operations the truck and trailer import menus share, by the names both carry (`VkCaminhao` for "Mods",
// `VkTrailer` for "Reboques"); each menu gives only its texts.
#include <string>

#include "game/mods/ZipImportManager.h"

namespace game {

class ReboquesZipImport : public ZipImportManager {
public:
    // Full path of the manager's content folder, set at creation.
    std::string reboquesFolder;

    void ExcluirReboque(const std::string& nomePasta) { excluir(nomePasta); }
    void ImportarReboqueZip() { importar(); }

protected:
    std::string& folder() override { return reboquesFolder; }
};

}  // namespace game
