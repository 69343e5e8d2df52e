/*
 * Makes a sine tone as an audio clip and turns clips into the bytes of sound files. WAV is encoded
 * in memory, while libsndfile and lame write to a scratch place and the result is read back
 * through readFile. When the encoder cannot be started or reports failure, the result is an empty
 * vector.
 */
#include "tests/common/SoundFiles.h"

#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "tools/soundgen/WavWriter.h"

extern char** environ;

namespace testing_support {

engine::AudioClipPtr tone(double seconds, int channels, int rate, double hz) {
    size_t frames = size_t(std::lround(seconds * rate));
    std::vector<int16_t> samples(frames * size_t(channels));
    // Channel c plays (c + 1) times the base pitch: at 440 Hz a stereo clip has 440 Hz first and
    // 880 Hz second, so swapped channels can be told apart.
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * size_t(channels) + size_t(c)] =
                int16_t(std::lround(16000 * std::sin(6.283185307 * hz * (c + 1) * double(f) / rate)));
    return std::make_shared<const engine::AudioClip>("tone", channels, rate, std::move(samples));
}

std::vector<uint8_t> wavBytes(const engine::AudioClip& clip) { return soundgen::encodeWav(clip); }

std::vector<uint8_t> sndfileBytes(const engine::AudioClip& clip, int majorFormat, int subFormat,
                                  const std::filesystem::path& scratch) {
    SF_INFO info{};
    info.channels = clip.channels();
    info.samplerate = clip.sampleRate();
    info.format = majorFormat | subFormat;
    SNDFILE* f = sf_open(scratch.c_str(), SFM_WRITE, &info);
    if (!f) return {};
    sf_writef_short(f, clip.samples().data(), sf_count_t(clip.frames()));
    // Closing finishes the header and flushes the data, so it must come before the read.
    sf_close(f);
    return readFile(scratch);
}

std::vector<uint8_t> mp3Bytes(const engine::AudioClip& clip, const std::filesystem::path& scratchDir) {
    auto wav = scratchDir / "lame-in.wav";
    auto mp3 = scratchDir / "lame-out.mp3";
    writeFile(wav, wavBytes(clip));
    // args points into these two strings, so they must outlive the spawn.
    std::string in = wav.string(), out = mp3.string();
    std::vector<char*> args{const_cast<char*>("lame"), const_cast<char*>("--quiet"), const_cast<char*>("-b"),
                            const_cast<char*>("64"), in.data(), out.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, args.data(), environ) != 0) return {};
    int status = 0;
    // The MP3 is complete only once lame has exited with status 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return readFile(mp3);
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace testing_support
