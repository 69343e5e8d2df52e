#pragma once
// Collects decoded 16-bit frames up to a byte limit, mixing sounds of more than two channels down to one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class PcmBuffer {
public:
    PcmBuffer(int sourceChannels, size_t maxBytes);

    int channels() const { return channels_; }
    // False (and nothing kept) once the frames would pass the limit.
    bool append(const int16_t* interleaved, size_t frames);
    size_t frames() const { return samples_.size() / size_t(channels_); }
    AudioClipPtr finish(const std::string& name, int sampleRate);

private:
    int sourceChannels_;
    int channels_;
    size_t maxSamples_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
