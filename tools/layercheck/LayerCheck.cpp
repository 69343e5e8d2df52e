/*
 * Scans source files line by line and reports includes that the layer table does not allow.
 * checkTree collects and sorts the files, then hands each text to checkFile, which finds the
 * file's area and picks out its includes; checkInclude judges one include and yields at most one
 * violation. The text is not preprocessed, so an include under a false #if counts like any other.
 * The checker holds only a reference to its LayerTable, which must outlive it.
 */
#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace layercheck {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string path;
    bool quoted;
};

// The header named by an `#include` line, if `line` is one.
std::optional<Include> includeOf(std::string_view line) {
    // Yields line.size() when only blanks remain, because min() cuts npos down. The callers can
    // then test for the end with one comparison, and compare() accepts that position as a start.
    auto skipBlanks = [&](size_t from) { return std::min(line.find_first_not_of(" \t", from), line.size()); };
    size_t i = skipBlanks(0);
    if (i == line.size() || line[i] != '#') return std::nullopt;
    i = skipBlanks(i + 1);
    if (line.compare(i, 7, "include") != 0) return std::nullopt;
    i = skipBlanks(i + 7);
    // An include that names a macro has neither delimiter here and is passed over.
    if (i == line.size() || (line[i] != '"' && line[i] != '<')) return std::nullopt;
    const size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Include{std::string(line.substr(i + 1, end - i - 1)), line[i] == '"'};
}

// True for an empty part too, so "/a.h" and "a//b.h" are refused along with "a/../b.h".
bool climbs(std::string_view path) {
    while (!path.empty()) {
        const std::string_view part = path.substr(0, path.find('/'));
        if (part == "." || part == ".." || part.empty()) return true;
        // The last part has no slash after it, so its size plus one would run past the end without
        // min().
        path.remove_prefix(std::min(path.size(), part.size() + 1));
    }
    return false;
}

bool isSource(const fs::path& file) {
    static const std::set<std::string> extensions{".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
    return extensions.count(file.extension().string()) > 0;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string Violation::text() const {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}

std::vector<Violation> LayerCheck::checkFile(const std::string& path, std::string_view source) const {
    const std::string area = table_.areaOf(path);
    if (area.empty()) return {{path, 0, "lies in no area of the layer table"}};
    const auto folders = table_.topFolders();
    std::vector<Violation> found;
    int number = 0;
    while (!source.empty()) {
        const size_t end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        ++number;
        auto include = includeOf(line);
        if (!include) continue;
        // Without a slash the whole name is kept: <vector> gives "vector", which is skipped unless
        // the table has such a top folder.
        const std::string top = include->path.substr(0, include->path.find('/'));
        if (!include->quoted && std::find(folders.begin(), folders.end(), top) == folders.end()) continue;
        for (auto& v : checkInclude(path, area, number, include->path)) found.push_back(std::move(v));
    }
    return found;
}

std::vector<Violation> LayerCheck::checkInclude(const std::string& path, const std::string& area, int line,
                                                const std::string& include) const {
    const std::string quoted = "\"" + include + "\"";
    // This test must come first: areaOf() compares text only and would place "engine/../game/A.h"
    // under engine.
    if (climbs(include)) return {{path, line, "includes " + quoted + ": includes are root-relative, without . or .."}};
    const std::string to = table_.areaOf(include);
    if (to.empty()) return {{path, line, "includes " + quoted + ", which lies in no area of the layer table"}};
    // Permission is asked for the full path, not for the area `to`, because a target may be a
    // folder inside an area. `to` only serves the checks and the message.
    if (table_.allows(area, include)) return {};
    return {{path, line, area + " -> " + to + " is not an allowed edge (includes " + quoted + ")"}};
}

std::vector<Violation> LayerCheck::checkTree(const fs::path& root, size_t* filesRead) const {
    std::vector<std::string> files;
    for (const auto& top : table_.topFolders()) {
        std::error_code ec;
        // A top folder that is absent under root is skipped without a violation.
        if (!fs::is_directory(root / top, ec)) continue;
        for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && isSource(it->path()))
                files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory iteration has no set order; sorting makes the report repeatable.
    std::sort(files.begin(), files.end());
    std::vector<Violation> found;
    for (const auto& file : files)
        for (auto& v : checkFile(file, readFile(root / file))) found.push_back(std::move(v));
    // Lets a caller tell a tree without violations from one where no file was found.
    if (filesRead) *filesRead = files.size();
    return found;
}

}  // namespace layercheck
