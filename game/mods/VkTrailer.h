#pragma once
// The trailer import menu: zip archives extracted into "Reboques".
#include <string>

#include "game/mods/ZipImportManager.h"

namespace game {

class VkTrailer : public ZipImportManager {
public:
    // Full path of the manager's content folder, set at creation.
    std::string reboquesFolder;

    void ListarReboquesNaUI() { listar(); }
    void ExcluirReboque(const std::string& nomePasta) { excluir(nomePasta); }
    void ImportarReboqueZip() { importar(); }

protected:
    const Texts& texts() const override;
    std::string& folder() override { return reboquesFolder; }
};

}  // namespace game
