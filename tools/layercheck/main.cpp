// layercheck <source root> [<table file>]: reads every include of the source tree against the ```layers table
// (by default the one in <source root>/docs/architecture.md), prints each forbidden one as file:line and fails
// when there is any.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/layercheck/LayerCheck.h"
#include "tools/layercheck/LayerTable.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: layercheck <source root> [<table file>]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path tableFile = argc == 3 ? std::filesystem::path(argv[2]) : root / "docs/architecture.md";
    std::ifstream in(tableFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "layercheck: cannot read %s\n", tableFile.string().c_str());
        return 2;
    }
    const std::string markdown{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto table = layercheck::LayerTable::parse(markdown, &error);
    if (!table) {
        std::fprintf(stderr, "%s: %s\n", tableFile.string().c_str(), error.c_str());
        return 2;
    }
    size_t files = 0;
    const auto violations = layercheck::LayerCheck(*table).checkTree(root, &files);
    for (const auto& v : violations) std::printf("%s\n", v.text().c_str());
    std::printf("layercheck: %zu files read, %zu against the table\n", files, violations.size());
    return violations.empty() ? 0 : 1;
}
