#pragma once
// The zip import behaviour shared by the three import menus (`VkCaminhao` for "Mods", `VkTrailer` for
// "Reboques", `VkMap` for "Mapas"): lists the mods of one content folder as cards with a delete button, and
// imports a zip archive the player picks by extracting it into a sub-folder named after the archive.
//
// An import is extracted into the content folder's staging first (ContentFolders::staging) and replaces the old mod
// only when the extraction succeeded, so a failed import keeps the old mod.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ZipImportManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> listaContainer;
    // Card template: a child text label "NomeDaPasta" and a child button "BtnExcluir".
    engine::Ref<engine::GameObject> cardPrefab;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Button> fileBrowserButton;

    void awake() override;
    void start() override;

    // The list operation: the same name in all three menus.
    void ListarReboquesNaUI() { listar(); }

protected:
    // What differs between the three menus.
    struct Texts {
        std::string folderName;
        std::string successStatusPrefix, successStatusSuffix;  // status = prefix + name + suffix
        std::string successLog;                                // + destination
        std::string failureStatus;
        std::string deletedLog;       // + path; empty: no log
        std::string deleteFailedLog;  // + path + ": " + error; empty: no log
    };
    virtual const Texts& texts() const = 0;
    // The manager's folder field (`reboquesFolder` or `mapsFolder`).
    virtual std::string& folder() = 0;

    void listar();
    void excluir(const std::string& nomePasta);
    void importar();
    // The picker's answer.
    void arquivoSelecionado(const std::optional<std::string>& path);

private:
    engine::Sequence extrair(std::string zipPath);
    // Puts the extracted folder `novo` in place of `destino`; the error text, empty on success.
    std::string substituir(const std::filesystem::path& novo, const std::filesystem::path& destino);
    void setStatus(const std::string& text);
};

}  // namespace game
