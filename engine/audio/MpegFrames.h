#pragma once
// Walks the frames of an MPEG audio stream (layers I-III) without decoding them: where the stream starts,
// and whether its last frame is whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct MpegFrameHeader {
    int version;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer;    // 1, 2 or 3
    int sampleRate;
    size_t length;  // bytes, header included

    // Frames of one stream share version, layer and rate.
    bool sameStream(const MpegFrameHeader& o) const {
        return version == o.version && layer == o.layer && sampleRate == o.sampleRate;
    }
};

class MpegFrames {
public:
    // The header at `pos`, if a valid one with a known length is there.
    static std::optional<MpegFrameHeader> headerAt(std::span<const uint8_t> bytes, size_t pos);
    // Where the audio starts: after a leading ID3v2 tag, the first frame whose successor (or the end of the
    // data) follows where its length says. None when the bytes hold no such stream.
    static std::optional<size_t> streamStart(std::span<const uint8_t> bytes);
    // True when the frame chain from `start` runs into the end of the data part-way through a frame.
    static bool endsInsideFrame(std::span<const uint8_t> bytes, size_t start);
};

}  // namespace engine
