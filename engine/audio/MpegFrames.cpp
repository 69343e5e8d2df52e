/*
 * Reads MPEG audio frame headers and uses the length each one implies to hop from frame to frame.
 * headerAt() decodes a single header; streamStart() and endsInsideFrame() build on it and compare
 * neighbours with sameStream(), since a lone sync pattern can occur by chance in other data.
 */
#include "engine/audio/MpegFrames.h"

#include <algorithm>

namespace engine {

namespace {

// kbit/s by [table][index 1..14]; tables: MPEG-1 layer I, II, III; MPEG-2/2.5 layer I; MPEG-2/2.5 layers II, III.
constexpr int bitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr int mpeg1Rates[3] = {44100, 48000, 32000};

// Bytes taken by an ID3v2 tag at the start, 0 without one.
size_t id3Length(std::span<const uint8_t> b) {
    if (b.size() < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return 0;
    for (int i = 6; i < 10; ++i)
        if (b[size_t(i)] & 0x80) return 0;
    // Each size byte carries seven bits, which is why a set top bit was refused above. Bytes 0, 0,
    // 2, 1 give 2 × 128 + 1 = 257, so the tag takes 267 bytes with its header.
    size_t size = (size_t(b[6]) << 21) | (size_t(b[7]) << 14) | (size_t(b[8]) << 7) | size_t(b[9]);
    bool footer = (b[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

constexpr size_t searchWindow = 64 * 1024;

}  // namespace

std::optional<MpegFrameHeader> MpegFrames::headerAt(std::span<const uint8_t> b, size_t pos) {
    if (pos + 4 > b.size() || b[pos] != 0xFF || (b[pos + 1] & 0xE0) != 0xE0) return std::nullopt;
    int version = (b[pos + 1] >> 3) & 3;
    int layerBits = (b[pos + 1] >> 1) & 3;
    int bitrateIndex = b[pos + 2] >> 4;
    int rateIndex = (b[pos + 2] >> 2) & 3;
    int padding = (b[pos + 2] >> 1) & 1;
    // Free-format streams (index 0) give no length, so they are not walked.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    int layer = 4 - layerBits;
    int table = version == 3 ? layer - 1 : (layer == 1 ? 3 : 4);
    long bitrate = bitrates[table][bitrateIndex] * 1000L;
    int rate = mpeg1Rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    // The division drops the fraction, and padding adds one slot: four bytes in layer I, one byte
    // otherwise. MPEG-1 layer III at 128 kbit/s and 44100 Hz gives 144 × 128000 / 44100 = 417
    // bytes, or 418 padded.
    size_t length;
    if (layer == 1)
        length = size_t((12 * bitrate / rate + padding) * 4);
    else if (layer == 3 && version != 3)
        length = size_t(72 * bitrate / rate + padding);
    else
        length = size_t(144 * bitrate / rate + padding);
    return MpegFrameHeader{version, layer, rate, length};
}

std::optional<size_t> MpegFrames::streamStart(std::span<const uint8_t> b) {
    size_t from = id3Length(b);
    // A tag may announce more bytes than there are; end then lies before from, and the search
    // finds nothing.
    size_t end = std::min(b.size(), from + searchWindow);
    for (size_t pos = from; pos < end; ++pos) {
        auto h = headerAt(b, pos);
        if (!h) continue;
        size_t next = pos + h->length;
        if (next == b.size()) return pos;
        auto following = headerAt(b, next);
        if (following && following->sameStream(*h)) return pos;
    }
    return std::nullopt;
}

bool MpegFrames::endsInsideFrame(std::span<const uint8_t> b, size_t start) {
    auto first = headerAt(b, start);
    if (!first) return false;
    size_t pos = start;
    while (pos < b.size()) {
        // Too few bytes are left for a header, so only the first sync byte can tell a cut frame
        // from trailing data.
        if (b.size() - pos < 4) return b[pos] == 0xFF;  // cut inside the next header
        auto h = headerAt(b, pos);
        if (!h || !h->sameStream(*first)) return false;  // a trailing tag, or data the decoder skips
        if (h->length > b.size() - pos) return true;
        pos += h->length;
    }
    return false;
}

}  // namespace engine
