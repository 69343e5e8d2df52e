/*
 * Takes over decoded samples and rejects any that do not form whole frames of one or two channels.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // Must come before the modulo below, which would divide by zero for 0 channels.
    if (channels_ < 1 || channels_ > maxChannels) throw std::invalid_argument("audio clip: 1 or 2 channels");
    if (sampleRate_ < 1 || sampleRate_ > maxSampleRate) throw std::invalid_argument("audio clip: bad sample rate");
    if (samples_.size() % size_t(channels_) != 0) throw std::invalid_argument("audio clip: partial frame");
}

}  // namespace engine
