#pragma once
// The desktop file picker: opens the in-game file browser and answers when the player picks a file or
// cancels. A pick starts in the folder of the last file picked (kept in the settings store under
// `lastFolderKey`, when the engine has one), else in the user's folder for the kind (see
// FileBrowser::startFolder), else in the home folder. The widget panel (engine/platform/ui) shows `browser()`
// while it is open.
#include <optional>
#include <string>

#include "engine/platform/FileBrowser.h"
#include "engine/platform/FilePicker.h"

namespace engine {

class DesktopFilePicker : public FilePicker {
public:
    static constexpr const char* lastFolderKey = "FilePickerLastFolder";

    // `home` and `config` are the user's home and desktop settings folders (tests give their own).
    explicit DesktopFilePicker(Engine& engine, std::filesystem::path home = FileBrowser::homeFolder(),
                               std::filesystem::path config = FileBrowser::configFolder());

    void pickFile(const std::string& kind, Callback done) override;

    FileBrowser& browser() { return browser_; }
    const FileBrowser& browser() const { return browser_; }
    // Picks the file `name` of the current listing; false (and the browser stays open) when it is not one.
    bool pick(const std::string& name);
    // Return on the browser: enters the selected folder or picks the selected file; false when none is.
    bool openSelected();
    void cancel();

private:
    std::filesystem::path startFolder(const std::string& kind) const;
    void answer(std::optional<std::string> path);

    Engine& engine_;
    std::filesystem::path home_;
    std::filesystem::path config_;
    FileBrowser browser_;
    Callback pending_;
};

}  // namespace engine
