#pragma once
// WAV, AIFF and OGG through libsndfile's virtual I/O, straight from memory.
#include "engine/audio/AudioDecoder.h"

namespace engine {

class SndfileDecoder {
public:
    static DecodedAudio decode(std::span<const uint8_t> bytes, const std::string& name, const AudioLimits& limits);
};

}  // namespace engine
