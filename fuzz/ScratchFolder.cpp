/*
 * Gives one process a temporary folder named by its process id, created by the first path() call,
 * which also turns off console logging. Normal exit removes it; an abort leaves it behind.
 */
#include "fuzz/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {

namespace {
struct Folder {
    std::filesystem::path path;
    Folder() {
        // Fuzzing runs millions of refused inputs: their warnings would drown libFuzzer's own figures.
        engine::Log::setConsoleEnabled(false);
        path = std::filesystem::temp_directory_path() / ("truckgame-fuzz-" + std::to_string(::getpid()));
        // Process ids are reused, so an earlier run's leftovers may be here.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::filesystem::path& ScratchFolder::path() {
    static Folder folder;
    return folder.path;
}

void ScratchFolder::write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check below also catches late write errors.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", file.string().c_str());
        std::abort();
    }
}

void ScratchFolder::clear(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
}

}  // namespace fuzz
