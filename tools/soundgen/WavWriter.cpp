/*
 * Turns a clip into a complete WAV image in memory, the header field by field and then the
 * samples, and puts those bytes on disk through a temporary file and a rename.
 */
#include "tools/soundgen/WavWriter.h"

#include <fstream>

namespace soundgen {

namespace {

// Low byte first, as RIFF requires; bits above the sixteenth are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav(const engine::AudioClip& clip) {
    auto channels = uint32_t(clip.channels());
    auto rate = uint32_t(clip.sampleRate());
    auto dataBytes = uint32_t(clip.samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes plus the samples, 44 header bytes
    // in all.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: mono at 44100 Hz gives 88200 and 2.
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : clip.samples()) put16(out, uint16_t(s));
    return out;
}

bool writeWavFile(const engine::AudioClip& clip, const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> bytes = encodeWav(clip);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Catches a failed open too, since writing to an unopened stream leaves it failed. The
        // block closes the stream before the rename below.
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace soundgen
