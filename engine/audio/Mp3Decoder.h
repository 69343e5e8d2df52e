#pragma once
// MPEG audio (MP3 and layers I/II) through mpg123, fed from memory.
#include "engine/audio/AudioDecoder.h"

namespace engine {

class Mp3Decoder {
public:
    static DecodedAudio decode(std::span<const uint8_t> bytes, const std::string& name, const AudioLimits& limits);
};

}  // namespace engine
