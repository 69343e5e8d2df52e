/*
 * Picks the folder for the game's data: the first usable command-line option wins, otherwise a
 * per-user default from the environment. Choosing a path creates nothing on disk; ensureExists()
 * does that for the stored root.
 */
#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "engine/platform/Files.h"

namespace engine {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DataFolder::defaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored and the home folder is used instead.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / std::string(gameFolderName);
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (home && *home) {
        // HOME comes before the user database, and the temporary folder is the last resort.
        base = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / ".local" / "share" / std::string(gameFolderName);
}

// The first value returned is how many arguments were used: 0 for something else, 1 for the "="
// form or an error, 2 when the folder follows separately.
DataFolder::Argument DataFolder::readArgument(std::span<const std::string_view> args, size_t at) {
    if (at >= args.size()) return {};
    std::string_view arg = args[at];
    if (arg == option) {
        if (at + 1 >= args.size() || args[at + 1].empty()) return {1, {}, std::string(option) + " needs a folder"};
        return {2, std::string(args[at + 1]), {}};
    }
    // Requiring "=" right after the name keeps a longer option with the same beginning from
    // matching.
    if (arg.size() > option.size() && arg.substr(0, option.size()) == option && arg[option.size()] == '=') {
        if (arg.size() == option.size() + 1) return {1, {}, std::string(option) + " needs a folder"};
        return {1, std::string(arg.substr(option.size() + 1)), {}};
    }
    return {};
}

std::filesystem::path DataFolder::fromArguments(int argc, const char* const* argv) {
    std::vector<std::string_view> args(argv, argv + std::max(argc, 0));
    // Starts at 1 to skip the program's name. An occurrence with an error is passed over here, not
    // reported.
    for (size_t i = 1; i < args.size(); ++i) {
        Argument found = readArgument(args, i);
        if (found.taken && found.error.empty()) return found.folder;
    }
    return defaultRoot();
}

Result<void> DataFolder::ensureExists() const { return Files::createFolders(root_); }

}  // namespace engine
