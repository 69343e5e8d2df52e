/*
 * Gathers interleaved samples chunk by chunk under a fixed sample budget, then hands them over as
 * an immutable clip.
 */
#include "engine/audio/PcmBuffer.h"

namespace engine {

PcmBuffer::PcmBuffer(int sourceChannels, size_t maxBytes)
    : sourceChannels_(sourceChannels),
      channels_(sourceChannels <= AudioClip::maxChannels ? sourceChannels : 1),
      maxSamples_(maxBytes / sizeof(int16_t)) {}

bool PcmBuffer::append(const int16_t* in, size_t frames) {
    // Compared with the room left, which cannot wrap because samples_ never grows past
    // maxSamples_.
    if (frames * size_t(channels_) > maxSamples_ - samples_.size()) return false;
    if (channels_ == sourceChannels_) {
        samples_.insert(samples_.end(), in, in + frames * size_t(channels_));
        return true;
    }
    for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < sourceChannels_; ++c) sum += in[f * size_t(sourceChannels_) + size_t(c)];
        // The mean drops its fraction: 100, 50 and 52 sum to 202 and give 67.
        samples_.push_back(int16_t(sum / sourceChannels_));
    }
    return true;
}

// Moves the samples out, so this is the last call on a buffer.
AudioClipPtr PcmBuffer::finish(const std::string& name, int sampleRate) {
    return std::make_shared<const AudioClip>(name, channels_, sampleRate, std::move(samples_));
}

}  // namespace engine
