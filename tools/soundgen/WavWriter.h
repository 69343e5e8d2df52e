#pragma once
// Writes clips as plain 16-bit PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace soundgen {

std::vector<uint8_t> encodeWav(const engine::AudioClip& clip);
// Writes beside the target and renames over it, so a failed run never leaves half a file. False with `error`.
bool writeWavFile(const engine::AudioClip& clip, const std::filesystem::path& path, std::string& error);

}  // namespace soundgen
