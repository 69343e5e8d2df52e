#pragma once
// Checks that a WAV, AIFF or OGG file holds all the audio its headers announce. libsndfile quietly plays what
// is there of a cut file; we want a cut file reported.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioDecoder.h"

namespace engine {

class ContainerCheck {
public:
    // Empty when whole; otherwise what is wrong.
    static std::string check(AudioFormat format, std::span<const uint8_t> bytes);

private:
    static std::string checkRiff(std::span<const uint8_t> bytes);
    static std::string checkAiff(std::span<const uint8_t> bytes);
    static std::string checkOgg(std::span<const uint8_t> bytes);
};

}  // namespace engine
