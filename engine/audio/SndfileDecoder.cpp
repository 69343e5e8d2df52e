/*
 * Decodes a whole sound held in memory into 16-bit samples. libsndfile pulls the bytes through the
 * callbacks below, which move a cursor over the caller's span, and decode passes each chunk of
 * frames on to a PcmBuffer. The clip is built only after the stream has ended without an error and
 * its length has been checked.
 */
#include "engine/audio/SndfileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/PcmBuffer.h"

namespace engine {

namespace {

// Views the caller's bytes without copying them, so they must outlive the open handle.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t fileLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = sf_count_t(f->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? size : 0;
    // Holding the cursor within 0 and size keeps the pointer and the count in read valid.
    f->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->pos;
}

sf_count_t read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Near the end this gives a short count, then 0: with 10 bytes left, a request for 64 copies
    // 10.
    sf_count_t n = std::clamp<sf_count_t>(sf_count_t(f->bytes.size()) - f->pos, 0, count);
    std::memcpy(out, f->bytes.data() + f->pos, size_t(n));
    f->pos += n;
    return n;
}

sf_count_t write(const void*, sf_count_t, void*) { return 0; }

sf_count_t tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

struct Closer {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

constexpr size_t chunkFrames = 4096;

}  // namespace

DecodedAudio SndfileDecoder::decode(std::span<const uint8_t> bytes, const std::string& name,
                                    const AudioLimits& limits) {
    SF_VIRTUAL_IO io{fileLength, seek, read, write, tell};
    // Declared before sf, so the handle is closed while the cursor it reads through still exists.
    MemoryFile file{bytes};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, Closer> sf(sf_open_virtual(&io, SFM_READ, &info, &file));
    // No handle exists after a failed open, so the null argument asks for the error of that open.
    if (!sf) return fail(std::string("damaged audio data (") + sf_strerror(nullptr) + ")");
    if (info.channels < 1 || info.samplerate < 1 || info.samplerate > AudioClip::maxSampleRate)
        return fail("unsupported channel count or sample rate");
    // Floating-point files louder than full scale are clipped instead of wrapping round.
    sf_command(sf.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    PcmBuffer pcm(info.channels, limits.maxDecodedBytes);
    std::vector<int16_t> chunk(chunkFrames * size_t(info.channels));
    for (;;) {
        // Counts frames, not samples: 4096 stereo frames fill 8192 entries of the chunk.
        sf_count_t got = sf_readf_short(sf.get(), chunk.data(), sf_count_t(chunkFrames));
        if (got <= 0) break;
        if (!pcm.append(chunk.data(), size_t(got))) return fail("the decoded sound is too long");
    }
    // The loop ends in the same way at the end of the data and on an error, so the two are told
    // apart here.
    if (sf_error(sf.get()) != SF_ERR_NO_ERROR) return fail(std::string("damaged audio data (") + sf_strerror(sf.get()) + ")");
    if (pcm.frames() == 0) return fail("the file holds no sound");
    // Checked only when the header states a length; fewer frames than it promised means missing
    // data.
    if (info.frames > 0 && sf_count_t(pcm.frames()) < info.frames) return fail("the file is cut short");
    return pcm.finish(name, info.samplerate);
}

}  // namespace engine
