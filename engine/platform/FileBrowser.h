#pragma once
// The state of the in-game file browser that serves as the desktop file picker: the current folder, its
// entries (folders, then the files of the wanted kind, each sorted by name; hidden entries left out), and the
// moves a player makes. Plain data: a widget panel shows it and calls these operations.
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
    // A text for the panel when the folder cannot be read; empty otherwise.
    const std::string& error() const { return error_; }

    // Enters the sub-folder `name` of the current folder; false when there is no such folder.
    bool enter(const std::string& name);
    // Goes to the parent folder; false at the root.
    bool up();
    void refresh();
    // The full path of the file `name` of the current listing, or empty when it is not one of its files.
    std::string pathOf(const std::string& name) const;

    // The user's home folder ($HOME, else the password database, else "/").
    static std::filesystem::path homeFolder();

private:
    bool open_ = false;
    std::filesystem::path folder_;
    std::string kind_;
    std::vector<Entry> entries_;
    std::string error_;
};

}  // namespace engine
