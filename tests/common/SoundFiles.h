#pragma once
// Sound files made at test time: tones as WAV (our writer), AIFF and OGG (libsndfile) and MP3 (the lame tool).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace testing_support {

// A sine tone at half scale.
engine::AudioClipPtr tone(double seconds, int channels = 1, int rate = 44100, double hz = 440);

std::vector<uint8_t> wavBytes(const engine::AudioClip& clip);
// AIFF (16-bit) or OGG Vorbis, by the libsndfile major format given. Empty when libsndfile refuses.
std::vector<uint8_t> sndfileBytes(const engine::AudioClip& clip, int majorFormat, int subFormat,
                                  const std::filesystem::path& scratch);
// MP3 at 64 kbit/s made by lame from a WAV of the clip. Empty when lame is missing or fails.
std::vector<uint8_t> mp3Bytes(const engine::AudioClip& clip, const std::filesystem::path& scratchDir);

std::vector<uint8_t> readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace testing_support
