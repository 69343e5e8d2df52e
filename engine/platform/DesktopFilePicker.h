#pragma once
// The desktop file picker: opens the in-game file browser in the user's home folder and answers when the
// player picks a file or cancels. The widget panel (engine/platform/ui) shows `browser()` while it is open.
#include <optional>
#include <string>

#include "engine/platform/FileBrowser.h"
#include "engine/platform/FilePicker.h"

namespace engine {

class DesktopFilePicker : public FilePicker {
public:
    explicit DesktopFilePicker(Engine& engine, std::filesystem::path startFolder = FileBrowser::homeFolder());

    void pickFile(const std::string& kind, Callback done) override;

    FileBrowser& browser() { return browser_; }
    const FileBrowser& browser() const { return browser_; }
    // Picks the file `name` of the current listing; false (and the browser stays open) when it is not one.
    bool pick(const std::string& name);
    void cancel();

private:
    void answer(std::optional<std::string> path);

    Engine& engine_;
    std::filesystem::path startFolder_;
    FileBrowser browser_;
    Callback pending_;
};

}  // namespace engine
