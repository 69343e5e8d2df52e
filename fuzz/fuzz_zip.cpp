// Zip extraction as a picked mod archive goes: the archive's bytes into a file, extracted into a folder three
// levels down a scratch folder. Whatever the archive holds, nothing may land outside the target folder (a
// ".." path that got through would land in the levels above it) and nothing extracted may be a link.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/ZipArchive.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {
void fault(const char* what, const fs::path& path) {
    std::fprintf(stderr, "fuzz_zip: %s: %s\n", what, path.string().c_str());
    std::abort();
}

bool inside(const fs::path& p, const fs::path& folder) {
    const auto rel = p.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// Everything under `root` but the archive and the levels down to `target` must sit inside `target`, and none
// of it may be a link.
void checkConfined(const fs::path& root, const fs::path& archive, const fs::path& target) {
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        if (it->is_symlink()) fault("a link was written", p);
        const bool level = (p == target || inside(target, p)) && it->is_directory();
        if (p != archive && !level && !inside(p, target)) fault("written outside the target folder", p);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fuzz::ScratchFolder::path() / "zip";
    const fs::path target = root / "a" / "b" / "out";
    fuzz::ScratchFolder::clear(root);
    fs::create_directories(target);
    const fs::path archive = root / "archive.zip";
    fuzz::ScratchFolder::write(archive, data, size);
    // The game's limits but smaller totals, so one input cannot make a run write gigabytes.
    engine::ZipLimits limits;
    limits.maxTotalBytes = uint64_t(16) << 20;
    limits.maxEntries = 2000;
    (void)engine::ZipArchive::extract(archive, target, limits);
    checkConfined(root, archive, target);
    return 0;
}
