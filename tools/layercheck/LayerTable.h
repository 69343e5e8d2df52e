#pragma once
// The allowed include edges: the ```layers block of a Markdown file, one line per area,
//     from -> to, to, ...      # a comment
// An area is a folder of the source tree ("engine/core", "game/shell", "apps"); a path belongs to the longest
// area that holds it. A target is a folder whose headers the area may include: an area, a folder of areas
// ("engine" is every area under engine/) or a folder inside one ("tools/fbxgen"). An area may always include
// itself.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

class LayerTable {
public:
    // The table of the first ```layers block of `markdown`; nothing, with the reason in `error`, when there is
    // no such block or one of its lines is malformed.
    static std::optional<LayerTable> parse(std::string_view markdown, std::string* error);

    // The area holding `path` (root-relative, '/' separated), empty when none does.
    std::string areaOf(std::string_view path) const;
    // Files of the area `from` may include the header at `path`.
    bool allows(const std::string& from, std::string_view path) const;
    // The top folders of the areas, sorted: the folders whose files are checked.
    std::vector<std::string> topFolders() const;

private:
    // One line of the block, its comment cut off; false, with the reason in `error`, when it is malformed.
    bool addLine(std::string_view line, std::string* error);
    // The targets after the arrow of `line`.
    static std::vector<std::string> targetsOf(std::string_view line);
    bool namesArea(const std::string& target) const;

    std::map<std::string, std::vector<std::string>> allowed_;
};

}  // namespace layercheck
