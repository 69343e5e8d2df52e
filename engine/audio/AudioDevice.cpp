/*
 * Opens the OpenAL output or falls back to the silent device, and holds the voice numbering and
 * value clamping offered to the back ends.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/OpenALAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

// Counts from 1, which leaves 0 free for AudioSource to mean "no voice".
VoiceId AudioDevice::nextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next++;
}

// std::clamp would let a NaN through, hence the test before it; 1.5 becomes 1, while infinity
// keeps `current`.
float AudioDevice::saneVolume(float requested, float current) {
    return std::isfinite(requested) ? std::clamp(requested, 0.0f, 1.0f) : current;
}

float AudioDevice::sanePitch(float requested, float current) {
    return std::isfinite(requested) ? std::clamp(requested, minPitch, maxPitch) : current;
}

std::unique_ptr<AudioDevice> openAudioDevice(Engine& engine, const std::string& outputName) {
    std::string error;
    if (auto device = OpenALAudioDevice::open(outputName, error)) return device;
    Log::warning("Audio: no sound output could be opened (", error, "); the game runs without sound");
    return std::make_unique<SilentAudioDevice>(engine);
}

}  // namespace engine
