#pragma once
// The state of the in-game file browser that serves as the desktop file picker: the current folder, its
// entries (folders, then the files of the wanted kind - or every file when the player asks for all - each
// sorted by name; hidden entries left out), the selected entry and the moves a player makes. Plain data: a
// widget panel shows it and calls these operations.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FileBrowser {
public:
    struct Entry {
        std::string name;
        bool folder = false;
    };

    void open(const std::filesystem::path& folder, const std::string& kind);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }

    const std::filesystem::path& folder() const { return folder_; }
    const std::string& kind() const { return kind_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // A text for the panel when the folder cannot be read or a typed folder does not exist; empty otherwise.
    const std::string& error() const { return error_; }

    // Every file, or only those of the kind asked for (when one was).
    bool showAll() const { return showAll_; }
    void setShowAll(bool all);

    // Index of the selected entry (the first after each listing), or -1 when the listing is empty.
    int selected() const { return selected_; }
    void select(int index);
    void moveSelection(int delta) { select(selected_ + delta); }

    // Enters the sub-folder `name` of the current folder; false when there is no such folder.
    bool enter(const std::string& name);
    // Goes to the parent folder; false at the root.
    bool up();
    // Goes to a folder the player typed: absolute, "~" or "~/..." for the home folder, or relative to the
    // current folder. Anything but an existing folder leaves the listing as it is, with an error line.
    bool go(const std::string& typed);
    void refresh();
    // The full path of the file `name` of the current listing, or empty when it is not one of its files.
    std::string pathOf(const std::string& name) const;

    // The user's home folder ($HOME, else the password database, else "/").
    static std::filesystem::path homeFolder();
    // Where the desktop keeps its settings: $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path configFolder();
    // A folder of the XDG user-dirs file in `config` ("PICTURES" reads XDG_PICTURES_DIR); `fallback` under the
    // home folder when the file does not name it. Only "$HOME/..." and absolute values are taken, as the
    // file's own rules say.
    static std::filesystem::path userFolder(const std::string& name, const std::filesystem::path& home,
                                            const std::filesystem::path& config, const std::string& fallback);
    // Where a pick of `kind` starts when no folder was used before: the pictures folder for pictures, the
    // downloads folder for archives, when it exists; else home.
    static std::filesystem::path startFolder(const std::string& kind, const std::filesystem::path& home,
                                             const std::filesystem::path& config);

private:
    bool open_ = false;
    bool showAll_ = false;
    int selected_ = -1;
    std::filesystem::path folder_;
    std::string kind_;
    std::vector<Entry> entries_;
    std::string error_;
};

}  // namespace engine
