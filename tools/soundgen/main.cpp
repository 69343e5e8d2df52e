// soundgen <folder>: writes every built-in sound as <name>.wav into the folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/soundgen/SoundGenerator.h"
#include "tools/soundgen/WavWriter.h"

// Exits with 2 for wrong usage, 1 when the folder or a file cannot be made, and 0 after the last
// sound is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The return value would not do here: it is also false when the folder already exists.
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make %s\n", folder.string().c_str());
        return 1;
    }
    auto sounds = soundgen::builtinSounds();
    for (const auto& sound : sounds) {
        std::string error;
        if (!soundgen::writeWavFile(*sound.clip, folder / (sound.name + ".wav"), error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            // Stops at the first failure; files written before it stay in the folder.
            return 1;
        }
    }
    std::printf("soundgen: %zu sounds written to %s\n", sounds.size(), folder.string().c_str());
    return 0;
}
