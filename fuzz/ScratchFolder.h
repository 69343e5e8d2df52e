#pragma once
// A folder of the system's temporary folder for one fuzz process, made at first use and removed at exit.
// Targets write each input there as the file the game would read.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

class ScratchFolder {
public:
    // The process's folder (one per process, so parallel fuzz jobs never share it).
    static const std::filesystem::path& path();
    // Writes `data` as `file` (in the folder), replacing it; aborts when it cannot, as the target would then
    // test nothing.
    static void write(const std::filesystem::path& file, const uint8_t* data, size_t size);
    // Empties `folder` (made if missing).
    static void clear(const std::filesystem::path& folder);
};

}  // namespace fuzz
