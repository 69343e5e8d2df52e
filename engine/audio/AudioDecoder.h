#pragma once
// Turns the bytes of a sound file into a clip. The decoder is chosen by the content, never by the file's name:
// MP3 through mpg123, WAV, OGG and AIFF through libsndfile, all read from memory. A damaged, truncated or empty
// file gives an error text, never a clip of noise.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

struct AudioLimits {
    size_t maxFileBytes = size_t(64) << 20;
    // Decoded PCM; 256 MiB holds about 25 minutes of stereo at 44.1 kHz.
    size_t maxDecodedBytes = size_t(256) << 20;
};

enum class AudioFormat { Unknown, Wav, Aiff, Ogg, Mp3 };

// The format the bytes are in, judged by their headers.
AudioFormat detectAudioFormat(std::span<const uint8_t> bytes);

// A clip, never null; or why the bytes are not one.
using DecodedAudio = Result<AudioClipPtr>;

// Decodes into a clip called `name`. Sounds of more than two channels are mixed down to one.
DecodedAudio decodeAudio(std::span<const uint8_t> bytes, const std::string& name, const AudioLimits& limits = {});

}  // namespace engine
