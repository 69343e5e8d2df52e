#pragma once
// Reads the includes of the source tree against the layer table. Every `#include "..."` is checked, and every
// `#include <...>` whose first folder is one of the table's top folders (a third-party header never is).
// Includes are written root-relative ("engine/core/Scene.h"): one that names no area, or climbs with "." or
// "..", is reported too, since the compiler could find it past the table.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/layercheck/LayerTable.h"

namespace layercheck {

struct Violation {
    std::string file;  // root-relative
    int line = 0;      // 0: the file as a whole
    std::string reason;

    // "file:line: reason", as compilers print their errors.
    std::string text() const;
};

class LayerCheck {
public:
    explicit LayerCheck(const LayerTable& table) : table_(table) {}

    // `path` is root-relative and '/' separated; `source` is the file's text.
    std::vector<Violation> checkFile(const std::string& path, std::string_view source) const;
    // Every C++ source and header under the table's top folders of `root`, in path order.
    std::vector<Violation> checkTree(const std::filesystem::path& root, size_t* filesRead = nullptr) const;

private:
    std::vector<Violation> checkInclude(const std::string& path, const std::string& area, int line,
                                        const std::string& include) const;

    const LayerTable& table_;
};

}  // namespace layercheck
