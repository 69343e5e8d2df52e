#include "engine/audio/ContainerCheck.h"

#include <cstring>

namespace engine {

namespace {

const std::string truncated = "the file is cut short";

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24; }
bool tagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Walks the chunks after a 12-byte form header up to the sound data chunk `dataTag`; its announced size must fit.
// Sizes 0 and 0xFFFFFFFF mean "unknown" (left by streaming writers, and by RF64), which the decoder handles.
std::string checkChunks(std::span<const uint8_t> b, const char* dataTag, bool bigEndian) {
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = bigEndian ? be32(&b[pos + 4]) : le32(&b[pos + 4]);
        size_t body = pos + 8;
        if (tagIs(&b[pos], dataTag)) {
            if (size == 0 || size == 0xFFFFFFFFu) return {};
            return size > b.size() - body ? truncated : std::string();
        }
        size_t padded = size_t(size) + (size & 1);
        if (padded > b.size() - body) return truncated;
        pos = body + padded;
    }
    return "no sound data in the file";
}

}  // namespace

std::string ContainerCheck::check(AudioFormat format, std::span<const uint8_t> b) {
    switch (format) {
        case AudioFormat::Wav: return checkRiff(b);
        case AudioFormat::Aiff: return checkAiff(b);
        case AudioFormat::Ogg: return checkOgg(b);
        default: return {};
    }
}

std::string ContainerCheck::checkRiff(std::span<const uint8_t> b) { return checkChunks(b, "data", false); }

std::string ContainerCheck::checkAiff(std::span<const uint8_t> b) { return checkChunks(b, "SSND", true); }

// An Ogg stream is a run of pages, each "OggS", a 27-byte header, a segment table and the segments; every
// logical stream ends with a page flagged end-of-stream.
std::string ContainerCheck::checkOgg(std::span<const uint8_t> b) {
    size_t pos = 0;
    bool ended = false;
    while (pos < b.size()) {
        if (b.size() - pos < 27) return ended ? std::string() : truncated;
        if (!tagIs(&b[pos], "OggS")) return ended ? std::string() : "damaged Ogg data";
        size_t segments = b[pos + 26];
        if (b.size() - pos < 27 + segments) return truncated;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[pos + 27 + i];
        size_t length = 27 + segments + body;
        if (length > b.size() - pos) return truncated;
        ended = (b[pos + 5] & 0x04) != 0;
        pos += length;
    }
    return ended ? std::string() : truncated;
}

}  // namespace engine
