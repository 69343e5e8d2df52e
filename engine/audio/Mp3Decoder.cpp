/*
 * Decodes MPEG audio held in memory to 16-bit samples through one mpg123 handle. The whole input
 * is fed once, then a loop reads decoded chunks into a PcmBuffer, which is made when mpg123 first
 * reports the stream's format. Every early exit goes through fail() with a message, and the smart
 * pointer frees the handle on each path.
 */
#include "engine/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/PcmBuffer.h"

namespace engine {

namespace {

struct Closer {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

std::string mpgError(mpg123_handle* h) { return std::string("damaged MP3 data (") + mpg123_strerror(h) + ")"; }

}  // namespace

DecodedAudio Mp3Decoder::decode(std::span<const uint8_t> bytes, const std::string& name, const AudioLimits& limits) {
    static std::once_flag initialised;
    // Keeps two threads that decode at the same moment from both running the library's set-up.
    std::call_once(initialised, [] { mpg123_init(); });

    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Closer> h(mpg123_new(nullptr, &err));
    if (!h) return fail(std::string("MP3 decoder unavailable (") + mpg123_plain_strerror(err) + ")");
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate and channel layout, always as 16-bit signed samples.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h.get()) != MPG123_OK) return fail(mpgError(h.get()));
    if (mpg123_feed(h.get(), bytes.data(), bytes.size()) != MPG123_OK) return fail(mpgError(h.get()));

    std::unique_ptr<PcmBuffer> pcm;
    long rate = 0;
    int channels = 0;
    std::vector<unsigned char> chunk(64 * 1024);
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(h.get(), chunk.data(), chunk.size(), &done);
        if (r == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0, encoding = 0;
            mpg123_getformat(h.get(), &newRate, &newChannels, &encoding);
            if (pcm && (newRate != rate || newChannels != channels))
                return fail("the MP3 changes its sample rate or channels part-way");
            rate = newRate;
            channels = newChannels;
            if (!pcm) pcm = std::make_unique<PcmBuffer>(channels, limits.maxDecodedBytes);
        }
        // Samples can arrive together with an end result, so they are stored before r is tested
        // below. A full stereo chunk is 65536 / 2 / 2 = 16384 frames.
        if (done > 0 && pcm) {
            auto* samples = reinterpret_cast<const int16_t*>(chunk.data());
            if (!pcm->append(samples, done / sizeof(int16_t) / size_t(channels)))
                return fail("the decoded sound is too long");
        }
        // All input was fed before the loop, so a request for more means the end of the data, not
        // a pause.
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) return fail(mpgError(h.get()));
    }
    if (!pcm || pcm->frames() == 0) return fail("the file holds no sound");
    return pcm->finish(name, int(rate));
}

}  // namespace engine
