#pragma once
// Decoded sound: 16-bit signed PCM, interleaved, one or two channels. Immutable once made, so one clip is shared
// by every source that plays it (and by the device's upload of it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int maxChannels = 2;
    static constexpr int maxSampleRate = 384000;

    // Throws std::invalid_argument for a channel count other than 1 or 2, a rate outside 1..maxSampleRate, or
    // a sample count that is not a whole number of frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return samples_.size() / size_t(channels_); }
    // Seconds.
    double length() const { return double(frames()) / sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
