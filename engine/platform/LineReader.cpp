/*
 * Cuts a whole text into sanitized lines in one pass over its bytes.
 */
#include "engine/platform/LineReader.h"

#include "engine/platform/Files.h"
#include "engine/platform/Utf8.h"

namespace engine {

std::vector<std::string> LineReader::split(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    // Scanning bytes is enough, as LF and CR do not occur inside a multi-byte UTF-8 character.
    // "a\r\n\nb" gives "a", "" and "b"; empty text gives no lines.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(Utf8::sanitize(text.substr(start, i - start)));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(Utf8::sanitize(text.substr(start)));
    return lines;
}

std::optional<std::vector<std::string>> LineReader::readFile(const std::filesystem::path& path) {
    auto text = Files::readAllText(path);
    if (!text) return std::nullopt;
    return split(*text);
}

}  // namespace engine
