/*
 * Feeds the decoder sounds that are generated on the spot and encoded in memory or through a
 * temporary folder. Good input must come back as a clip with the right format, length and samples;
 * bad input must come back as no clip and an error text. The later tests cut, alter or limit the
 * same kinds of input, and the last one damages them at random to check that a result is always
 * one or the other.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <functional>

#include "engine/audio/AudioDecoder.h"
#include "tests/common/TestWorld.h"
#include "tests/common/SoundFiles.h"

using namespace engine;
using namespace testing_support;

namespace {

// The format travels with the bytes so that a test can compare it with what detection finds.
struct Encoded {
    std::vector<uint8_t> bytes;
    AudioFormat format;
};

// One sound of each kind the game takes: 1 s mono and 0.8 s stereo, in every container.
struct Fixture {
    TempDir dir;
    AudioClipPtr mono = tone(1.0, 1, 44100);
    AudioClipPtr stereo = tone(0.8, 2, 22050);

    Encoded wav(const AudioClipPtr& c) { return {wavBytes(*c), AudioFormat::Wav}; }
    Encoded aiff(const AudioClipPtr& c) {
        return {sndfileBytes(*c, SF_FORMAT_AIFF, SF_FORMAT_PCM_16, dir / "t.aiff"), AudioFormat::Aiff};
    }
    Encoded ogg(const AudioClipPtr& c) {
        return {sndfileBytes(*c, SF_FORMAT_OGG, SF_FORMAT_VORBIS, dir / "t.ogg"), AudioFormat::Ogg};
    }
    // The bytes are empty when the lame tool is not installed, so callers have to check for that
    // first.
    Encoded mp3(const AudioClipPtr& c) { return {mp3Bytes(*c, dir.path()), AudioFormat::Mp3}; }
};

using Maker = std::function<Encoded(Fixture&)>;

struct FormatCase {
    const char* label;
    // The sound is encoded only when the test calls this, not while the table is set up at program
    // start.
    Maker make;
    double seconds;
    int channels;
    int rate;
    double tolerance;  // seconds; MP3 frames round the length
};

const FormatCase formatCases[] = {
    {"wav mono", [](Fixture& f) { return f.wav(f.mono); }, 1.0, 1, 44100, 0},
    {"wav stereo", [](Fixture& f) { return f.wav(f.stereo); }, 0.8, 2, 22050, 0},
    {"aiff", [](Fixture& f) { return f.aiff(f.mono); }, 1.0, 1, 44100, 0},
    {"ogg stereo", [](Fixture& f) { return f.ogg(f.stereo); }, 0.8, 2, 22050, 0},
    {"mp3 mono", [](Fixture& f) { return f.mp3(f.mono); }, 1.0, 1, 44100, 0.03},
    {"mp3 stereo", [](Fixture& f) { return f.mp3(f.stereo); }, 0.8, 2, 22050, 0.06},
};

}  // namespace

TEST(AudioDecoder, EachFormatDecodesToItsLength) {
    for (const FormatCase& c : formatCases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        Encoded e = c.make(f);
        // Skipping leaves the whole test, not just this case. The MP3 rows stand last in the
        // table, so the other formats have been checked by then.
        if (e.bytes.empty() && e.format == AudioFormat::Mp3) GTEST_SKIP() << "the lame tool is not installed";
        ASSERT_FALSE(e.bytes.empty());
        EXPECT_EQ(detectAudioFormat(e.bytes), e.format);
        DecodedAudio d = decodeAudio(e.bytes, "song");
        ASSERT_TRUE(d) << d.error();
        EXPECT_EQ(d.error(), "");
        EXPECT_EQ((*d)->name(), "song");
        EXPECT_EQ((*d)->channels(), c.channels);
        EXPECT_EQ((*d)->sampleRate(), c.rate);
        // The small extra keeps the cases with a tolerance of 0 from failing on floating-point
        // rounding.
        EXPECT_NEAR((*d)->length(), c.seconds, c.tolerance + 1e-9);
    }
}

TEST(AudioDecoder, WavSamplesComeBackUnchanged) {
    AudioClipPtr original = tone(0.1, 2, 48000);
    DecodedAudio d = decodeAudio(wavBytes(*original), "x");
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ((*d)->samples(), original->samples());
}

TEST(AudioDecoder, MoreThanTwoChannelsAreMixedToOne) {
    TempDir dir;
    // Six channels, each a constant level: the mix is their mean.
    SF_INFO info{};
    info.channels = 6;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    auto path = dir / "surround.wav";
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr);
    std::vector<int16_t> frames;
    for (int i = 0; i < 800; ++i) frames.insert(frames.end(), {600, 0, 0, 0, 0, 0});
    // The count is in frames, not samples: 800 frames of six values, 4800 in total.
    sf_writef_short(sf, frames.data(), 800);
    // Closing finishes the file, so it has to happen before the bytes are read back.
    sf_close(sf);
    DecodedAudio d = decodeAudio(readFile(path), "surround");
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ((*d)->channels(), 1);
    EXPECT_EQ((*d)->frames(), 800u);
    // The mean is (600 + 5 * 0) / 6 = 100; a plain sum or the first channel alone would give 600.
    EXPECT_EQ((*d)->samples()[400], 100);
}

TEST(AudioDecoder, DamagedFilesAreErrorsNotClips) {
    Fixture f;
    std::vector<uint8_t> wav = wavBytes(*f.mono);
    std::vector<uint8_t> aiff = f.aiff(f.mono).bytes;
    std::vector<uint8_t> ogg = f.ogg(f.stereo).bytes;
    // Without the lame tool this is empty, and the last case then expects the text for an empty
    // file.
    std::vector<uint8_t> mp3 = f.mp3(f.mono).bytes;
    // Both helpers take the bytes by value, so the originals stay whole for the next case.
    auto cut = [](std::vector<uint8_t> b, double keep) {
        b.resize(size_t(double(b.size()) * keep));
        return b;
    };
    auto first = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    std::string text = "these are not the sounds you are looking for";
    // A plain WAV has a 12-byte RIFF header, a format chunk up to byte 36 and samples from byte
    // 44. So 14 bytes end before a whole chunk, 30 end inside the format chunk, and 44 leave a
    // data chunk that announces samples but has none. A complete file with zero samples is a case
    // of its own and has its own text.
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "the file is empty"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a sound file (MP3, WAV, OGG or AIFF)"},
        {"wav cut in its data", cut(wav, 0.6), "the file is cut short"},
        {"wav cut in its header", first(wav, 30), "the file is cut short"},
        {"wav cut before its chunks", first(wav, 14), "no sound data in the file"},
        {"wav cut after its header", first(wav, 44), "the file is cut short"},
        {"wav of no samples", wavBytes(*tone(0.0)), "the file holds no sound"},
        {"aiff cut", cut(aiff, 0.5), "the file is cut short"},
        {"ogg cut", cut(ogg, 0.7), "the file is cut short"},
        {"mp3 cut", mp3.empty() ? std::vector<uint8_t>{} : cut(mp3, 0.55),
         mp3.empty() ? "the file is empty" : "the file is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DecodedAudio d = decodeAudio(c.bytes, "bad");
        EXPECT_FALSE(d);
        EXPECT_EQ(d.error(), c.error);
    }
}

TEST(AudioDecoder, NonsenseFormatFieldsAreRefused) {
    std::vector<uint8_t> wav = wavBytes(*tone(0.1));
    // The channel count is a 16-bit field at offset 22, so both of its bytes are cleared.
    wav[22] = 0;  // no channels
    wav[23] = 0;
    DecodedAudio d = decodeAudio(wav, "bad");
    EXPECT_FALSE(d);
    EXPECT_NE(d.error().find("damaged audio data"), std::string::npos) << d.error();
}

TEST(AudioDecoder, SizeCapsRefuseLargeFilesAndLongSounds) {
    std::vector<uint8_t> wav = wavBytes(*tone(1.0));
    AudioLimits small;
    // One byte less than the file is the tightest limit that must refuse it.
    small.maxFileBytes = wav.size() - 1;
    EXPECT_EQ(decodeAudio(wav, "big", small).error(), "the file is too large");
    AudioLimits shortPcm;
    // At two bytes a sample this is 22050 samples; the one-second sound needs twice as much.
    shortPcm.maxDecodedBytes = 44100;  // half a second of mono
    EXPECT_EQ(decodeAudio(wav, "long", shortPcm).error(), "the decoded sound is too long");
}

TEST(AudioDecoder, CorruptedBytesNeverCrash) {
    Fixture f;
    std::vector<std::vector<uint8_t>> originals = {wavBytes(*tone(0.2)), f.aiff(tone(0.2)).bytes,
                                                   f.ogg(tone(0.2, 2)).bytes, f.mp3(tone(0.2)).bytes};
    // The seed is fixed, so each run damages the same bytes and a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (const auto& original : originals) {
        // Without the lame tool the MP3 is empty, and the modulo by its size below would divide by
        // zero.
        if (original.empty()) continue;
        for (int round = 0; round < 150; ++round) {
            std::vector<uint8_t> bytes = original;
            // Overwrites one to eight bytes. The value comes from the top bits, as the low bits of
            // such a generator repeat quickly.
            for (int flips = 1 + int(next() % 8); flips > 0; --flips) bytes[next() % bytes.size()] = uint8_t(next() >> 24);
            // Every third round also shortens the file; the + 1 keeps at least one byte.
            if (round % 3 == 0) bytes.resize(next() % bytes.size() + 1);
            DecodedAudio d = decodeAudio(bytes, "noise");
            // Some damage goes unnoticed, so decoding may succeed. What must hold is that a clip
            // has no error text and a failure has one.
            EXPECT_NE(!d.ok(), d.error().empty());
        }
    }
}
