#pragma once
// Extracting a zip archive into a folder, keeping its folder structure. Synchronous: the caller extracts
// within one frame. The whole archive is checked before anything is written: a file that is not a zip, an
// entry with an absolute path, a ".." part or a backslash, a symbolic link, too many entries or too many
// uncompressed bytes is refused with an error text and nothing lands outside the target.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {

struct ZipLimits {
    uint64_t maxTotalBytes = uint64_t(2) << 30;  // uncompressed, all entries together
    uint64_t maxEntries = 20000;
};

class ZipArchive {
public:
    // Creates `target` if needed. Files already there with an entry's name are replaced. Gives the number of
    // files written; a failure part-way leaves the files written before it.
    static Result<uint64_t> extract(const std::filesystem::path& archive, const std::filesystem::path& target,
                             const ZipLimits& limits = {});
};

}  // namespace engine
