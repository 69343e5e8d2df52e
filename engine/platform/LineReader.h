#pragma once
// Text files read by lines: UTF-8 with a leading byte-order mark removed, lines split at LF, CR or CRLF, no
// extra empty line after a final line end, and invalid bytes replaced by U+FFFD.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LineReader {
public:
    static std::vector<std::string> split(std::string_view text);
    // Nothing when the file cannot be read.
    static std::optional<std::vector<std::string>> readFile(const std::filesystem::path& path);
};

}  // namespace engine
