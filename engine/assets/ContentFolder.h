#pragma once
// Where a program's content folder is: named by an environment variable, else a "content" folder beside the
// executable (a build tree), else `<prefix>/share/<program>/content` for an executable installed in
// `<prefix>/bin`.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ContentFolder {
public:
    // The places looked at, in order; the environment variable's value comes first when it is set and not empty.
    static std::vector<std::filesystem::path> candidates(const std::string& environmentVariable,
                                                         const std::string& program);
    // The first candidate that is a folder; nullopt when none is.
    static std::optional<std::filesystem::path> locate(const std::string& environmentVariable,
                                                       const std::string& program);
    // The folder of the running executable (from /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path executableFolder();
};

}  // namespace engine
