/*
 * Turns the layers block of a Markdown text into a map from each area to the folders it may
 * include, then answers questions about paths. parse() makes two passes: addLine() fills the map,
 * then the targets are checked against the finished map. Afterwards the table is only read. Paths
 * are compared as text, by whole folder names, and the file system is never consulted.
 */
#include "tools/layercheck/LayerTable.h"

#include <algorithm>

namespace layercheck {
namespace {

// Stripping '\r' as well lets files with CRLF line ends parse the same way.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Leading, trailing and doubled slashes are refused because within() compares plain text and would
// not match such names to real paths. A dot is not an accepted character, so ".." cannot appear
// either.
bool isAreaName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("//") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/';
    });
}

// `path` is `folder` or lies below it.
bool within(std::string_view path, std::string_view folder) {
    // The character after the prefix must be a slash, otherwise "engine/core2/A.h" would count as
    // lying in "engine/core". The size test comes first so that the later index stays in range.
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The lines of the first ```layers block, each with its line number in the file.
std::optional<std::vector<std::pair<int, std::string_view>>> blockLines(std::string_view markdown) {
    // The views point into `markdown`, so its text must stay alive as long as they are used.
    std::vector<std::pair<int, std::string_view>> lines;
    bool inside = false;
    int number = 0;
    while (!markdown.empty()) {
        const size_t end = markdown.find('\n');
        const std::string_view line = trim(markdown.substr(0, end));
        markdown.remove_prefix(end == std::string_view::npos ? markdown.size() : end + 1);
        ++number;
        if (!inside) {
            // The opening line must match exactly after trimming, whereas any line starting with
            // three backticks closes the block.
            inside = line == "```layers";
        } else if (line.substr(0, 3) == "```") {
            return lines;
        } else {
            lines.emplace_back(number, line);
        }
    }
    // The text ended before a closing fence, or no block was opened; both count as no block.
    return std::nullopt;
}

}  // namespace

// `error` is written without a null test, so callers must pass a string. A single bad line rejects
// the whole table.
std::optional<LayerTable> LayerTable::parse(std::string_view markdown, std::string* error) {
    auto lines = blockLines(markdown);
    if (!lines) {
        *error = "no closed ```layers block";
        return std::nullopt;
    }
    LayerTable table;
    // Without a '#', find() returns npos and substr() keeps the whole line.
    for (auto [number, text] : *lines)
        if (!table.addLine(text.substr(0, text.find('#')), error)) {
            *error = "line " + std::to_string(number) + ": " + *error;
            return std::nullopt;
        }
    // Targets are checked once every area is known: a line may name an area of a later line.
    for (auto [number, text] : *lines)
        for (const auto& target : table.targetsOf(text.substr(0, text.find('#'))))
            if (!isAreaName(target) || !table.namesArea(target)) {
                *error = "line " + std::to_string(number) + ": '" + target + "' names no area of the table";
                return std::nullopt;
            }
    return table;
}

bool LayerTable::addLine(std::string_view line, std::string* error) {
    line = trim(line);
    // Blank lines and lines holding only a comment are accepted and add no area.
    if (line.empty()) return true;
    const size_t arrow = line.find("->");
    const std::string from(trim(line.substr(0, arrow)));
    if (arrow == std::string_view::npos || !isAreaName(from)) {
        *error = "expected 'area -> area, area, ...'";
        return false;
    }
    // A repeated area is an error, since the assignment below would otherwise replace its first
    // list.
    if (allowed_.count(from)) {
        *error = from + " has a second line";
        return false;
    }
    // Nothing after the arrow stores an empty list, which leaves the area only its own headers.
    allowed_[from] = targetsOf(line);
    return true;
}

std::vector<std::string> LayerTable::targetsOf(std::string_view line) {
    const size_t arrow = line.find("->");
    if (arrow == std::string_view::npos) return {};
    std::string_view list = line.substr(arrow + 2);
    std::vector<std::string> targets;
    // A trailing comma is dropped: "a -> b," gives just "b". A doubled one is not: "a -> b,,c"
    // gives "b", "" and "c", and parse() rejects the empty name.
    while (!trim(list).empty()) {
        const size_t comma = list.find(',');
        targets.emplace_back(trim(list.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return targets;
}

// The longest match wins: with areas "engine" and "engine/core", "engine/core/Scene.h" belongs to
// "engine/core". The path must be longer than the area, so a folder's own name does not lie in it.
std::string LayerTable::areaOf(std::string_view path) const {
    std::string best;
    for (const auto& [area, targets] : allowed_)
        if (within(path, area) && path.size() > area.size() && area.size() > best.size()) best = area;
    return best;
}

bool LayerTable::allows(const std::string& from, std::string_view path) const {
    // Nested areas count as separate: "engine" does not reach headers of an area "engine/core"
    // through this line and needs a target that covers them.
    if (areaOf(path) == from) return true;
    auto found = allowed_.find(from);
    if (found == allowed_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const std::string& target) { return within(path, target); });
}

std::vector<std::string> LayerTable::topFolders() const {
    std::vector<std::string> folders;
    for (const auto& [area, targets] : allowed_) {
        std::string top = area.substr(0, area.find('/'));
        // "engine/core" and "engine/render" both give "engine"; keeping it once stops checkTree()
        // from walking that folder twice.
        if (std::find(folders.begin(), folders.end(), top) == folders.end()) folders.push_back(top);
    }
    return folders;
}

// Tested in both directions: target "engine" holds the area "engine/core", while target
// "tools/fbxgen" lies inside an area "tools".
bool LayerTable::namesArea(const std::string& target) const {
    return std::any_of(allowed_.begin(), allowed_.end(), [&](const auto& entry) {
        return within(entry.first, target) || within(target, entry.first);
    });
}

}  // namespace layercheck
