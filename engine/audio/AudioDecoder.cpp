/*
 * Recognises a sound format from its leading bytes and hands the data to the matching decoder.
 * Empty, oversized and unknown input is turned away first; then MP3 data is tested for a cut-off
 * last frame, and the other formats go through ContainerCheck, before any decoding starts.
 */
#include "engine/audio/AudioDecoder.h"

#include <cstring>

#include "engine/audio/ContainerCheck.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/MpegFrames.h"
#include "engine/audio/SndfileDecoder.h"

namespace engine {

namespace {

// The length test comes first, so a short buffer gives false instead of a read past its end:
// "WAVE" at 8 needs 12 bytes.
bool startsWith(std::span<const uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

}  // namespace

AudioFormat detectAudioFormat(std::span<const uint8_t> b) {
    if ((startsWith(b, 0, "RIFF") || startsWith(b, 0, "RF64")) && startsWith(b, 8, "WAVE")) return AudioFormat::Wav;
    if (startsWith(b, 0, "FORM") && (startsWith(b, 8, "AIFF") || startsWith(b, 8, "AIFC"))) return AudioFormat::Aiff;
    if (startsWith(b, 0, "OggS")) return AudioFormat::Ogg;
    if (MpegFrames::streamStart(b)) return AudioFormat::Mp3;
    return AudioFormat::Unknown;
}

DecodedAudio decodeAudio(std::span<const uint8_t> bytes, const std::string& name, const AudioLimits& limits) {
    if (bytes.empty()) return fail("the file is empty");
    if (bytes.size() > limits.maxFileBytes) return fail("the file is too large");
    AudioFormat format = detectAudioFormat(bytes);
    if (format == AudioFormat::Unknown) return fail("not a sound file (MP3, WAV, OGG or AIFF)");
    if (format == AudioFormat::Mp3) {
        // The dereference relies on detectAudioFormat, which answers Mp3 only when streamStart
        // found a value in these same bytes.
        if (MpegFrames::endsInsideFrame(bytes, *MpegFrames::streamStart(bytes))) return fail("the file is cut short");
        return Mp3Decoder::decode(bytes, name, limits);
    }
    if (std::string problem = ContainerCheck::check(format, bytes); !problem.empty()) return fail(problem);
    return SndfileDecoder::decode(bytes, name, limits);
}

}  // namespace engine
