/*
 * Finds the folder a program reads its content from by listing the possible places and testing
 * them on disk in order. candidates() only builds paths, so a listed folder need not exist;
 * locate() does the testing.
 */
#include "engine/assets/ContentFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ContentFolder::executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::filesystem::path> ContentFolder::candidates(const std::string& environmentVariable,
                                                             const std::string& program) {
    std::vector<std::filesystem::path> out;
    // getenv gives null for an unset variable; an empty value is treated the same way.
    if (const char* set = std::getenv(environmentVariable.c_str()); set && *set) out.emplace_back(set);
    const auto exe = executableFolder();
    if (!exe.empty()) {
        out.push_back(exe / "content");
        // With program "game" installed in /opt/app/bin this gives /opt/app/share/game/content.
        out.push_back(exe.parent_path() / "share" / program / "content");
    }
    return out;
}

std::optional<std::filesystem::path> ContentFolder::locate(const std::string& environmentVariable,
                                                           const std::string& program) {
    for (const auto& folder : candidates(environmentVariable, program)) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return folder;
    }
    return std::nullopt;
}

}  // namespace engine
