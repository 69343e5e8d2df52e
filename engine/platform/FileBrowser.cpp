/*
 * Holds a folder, lists it and moves between folders. A successful open, enter, up or go sets
 * folder_ and then calls refresh, which rebuilds the entries, clears the error and selects the
 * first entry, so indexes and references into the old listing end there. enter and pathOf accept
 * only names from the current listing. The static functions work out a starting folder from the
 * environment, the password database and the user-dirs file.
 */
#include "engine/platform/FileBrowser.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/FilePicker.h"
#include "engine/platform/LineReader.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Resolves "." and ".." as text and drops the end slash: "/a/b/../c/" becomes "/a/c". With the
// slash left on, parent_path would remove only the slash and up would show the same folder again.
// The root "/" has no relative part and stays whole.
fs::path normalFolder(const fs::path& folder) {
    fs::path f = folder.lexically_normal();
    if (f.has_relative_path() && f.filename().empty()) f = f.parent_path();
    return f;
}
}  // namespace

void FileBrowser::open(const fs::path& folder, const std::string& kind) {
    open_ = true;
    kind_ = kind;
    showAll_ = false;
    folder_ = normalFolder(folder);
    refresh();
}

void FileBrowser::setShowAll(bool all) {
    if (all == showAll_) return;
    showAll_ = all;
    refresh();
}

void FileBrowser::select(int index) {
    // clamp needs its low bound no higher than its high one, so an empty listing is handled first.
    selected_ = entries_.empty() ? -1 : std::clamp(index, 0, int(entries_.size()) - 1);
}

void FileBrowser::refresh() {
    entries_.clear();
    error_.clear();
    selected_ = -1;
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
        // Links are followed here, so a linked folder can be entered; an entry whose type cannot
        // be read is left out.
        if (it->is_directory(sec))
            folders.push_back({name, true});
        else if (it->is_regular_file(sec) && (showAll_ || FilePicker::matchesKind(kind_, it->path())))
            files.push_back({name, false});
    }
    // Byte order: "Zoo" comes before "apple".
    auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_ = std::move(folders);
    entries_.insert(entries_.end(), files.begin(), files.end());
    select(0);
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
    // The parent of "/" is "/" itself, and a one-part relative path has an empty one.
    if (parent.empty() || parent == folder_) return false;
    folder_ = parent;
    refresh();
    return true;
}

bool FileBrowser::go(const std::string& typed) {
    std::string text = typed;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    text.erase(0, text.find_first_not_of(" \t"));
    if (text.empty()) return false;
    fs::path target;
    // For "~" the substr start is 1, its size, which leaves an empty rest; "~/Music" leaves
    // "Music".
    if (text == "~" || text.rfind("~/", 0) == 0)
        target = homeFolder() / text.substr(std::min<size_t>(2, text.size()));
    else if (fs::path(text).is_absolute())
        target = text;
    else
        target = folder_ / text;
    // Only moves the view: nothing is read but the folder's listing, nothing is written.
    if (!isFolder(target)) {
        // Set without a refresh, which would clear it; it stays until the next listing.
        error_ = "No such folder: " + text;
        return false;
    }
    folder_ = normalFolder(target);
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

fs::path FileBrowser::configFolder() {
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') return c;
    return homeFolder() / ".config";
}

fs::path FileBrowser::userFolder(const std::string& name, const fs::path& home, const fs::path& config,
                                 const std::string& fallback) {
    const std::string key = "XDG_" + name + "_DIR=";
    fs::path found = home / fallback;
    auto lines = LineReader::readFile(config / "user-dirs.dirs");
    if (!lines) return found;
    // There is no early exit, so the last usable line for the key wins. With name "PICTURES", the
    // line XDG_PICTURES_DIR="$HOME/Art" gives Art under home.
    for (const std::string& line : *lines) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The size check stops a lone quote mark from counting as both ends.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME/", 0) == 0)
            found = home / value.substr(6);
        else if (value.rfind('/', 0) == 0)
            found = value;
    }
    return found;
}

fs::path FileBrowser::startFolder(const std::string& kind, const fs::path& home, const fs::path& config) {
    fs::path folder = home;
    if (kind == FilePicker::imageKind) folder = userFolder("PICTURES", home, config, "Pictures");
    if (kind == FilePicker::archiveKind) folder = userFolder("DOWNLOAD", home, config, "Downloads");
    // home is returned unchecked; if it cannot be opened, refresh sets the error text.
    return isFolder(folder) ? folder : home;
}

}  // namespace engine
