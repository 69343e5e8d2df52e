#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DataFolder::defaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / std::string(gameFolderName);
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (home && *home) {
        base = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / ".local" / "share" / std::string(gameFolderName);
}

std::filesystem::path DataFolder::fromArguments(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == flag && i + 1 < argc) return argv[i + 1];
        if (arg.size() > flag.size() + 1 && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=')
            return std::string(arg.substr(flag.size() + 1));
    }
    return defaultRoot();
}

bool DataFolder::ensureExists() const {
    auto result = Files::createFolders(root_);
    if (!result) Log::error("Cannot create the data folder: ", result.error);
    return result.ok;
}

}  // namespace engine
