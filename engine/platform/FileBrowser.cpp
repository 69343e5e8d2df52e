#include "engine/platform/FileBrowser.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/FilePicker.h"

namespace fs = std::filesystem;

namespace engine {

void FileBrowser::open(const fs::path& folder, const std::string& kind) {
    open_ = true;
    kind_ = kind;
    folder_ = folder.lexically_normal();
    if (folder_.has_relative_path() && folder_.filename().empty()) folder_ = folder_.parent_path();
    refresh();
}

void FileBrowser::refresh() {
    entries_.clear();
    error_.clear();
    std::vector<Entry> folders, files;
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) {
        error_ = "Cannot open " + folder_.string() + ": " + ec.message();
        return;
    }
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code sec;
        if (it->is_directory(sec))
            folders.push_back({name, true});
        else if (it->is_regular_file(sec) && FilePicker::matchesKind(kind_, it->path()))
            files.push_back({name, false});
    }
    auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_ = std::move(folders);
    entries_.insert(entries_.end(), files.begin(), files.end());
}

bool FileBrowser::enter(const std::string& name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.folder && e.name == name; });
    if (it == entries_.end()) return false;
    folder_ /= name;
    refresh();
    return true;
}

bool FileBrowser::up() {
    fs::path parent = folder_.parent_path();
    if (parent.empty() || parent == folder_) return false;
    folder_ = parent;
    refresh();
    return true;
}

std::string FileBrowser::pathOf(const std::string& name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return !e.folder && e.name == name; });
    return it == entries_.end() ? std::string() : (folder_ / name).string();
}

fs::path FileBrowser::homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace engine
