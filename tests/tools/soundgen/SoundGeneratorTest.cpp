/*
 * Checks the generated sounds by measuring their samples, since exact waveforms are not written
 * down here. Small helpers reduce a clip to its peak, its mean step and a rough pitch, and the
 * tests compare these with limits or with each other. The last test sends each built-in sound
 * through the WAV encoder and the engine's decoder and expects identical samples back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/audio/AudioDecoder.h"
#include "tests/common/TestWorld.h"
#include "tools/soundgen/SoundGenerator.h"
#include "tools/soundgen/WavWriter.h"

using namespace soundgen;

namespace {

// Works in int because the magnitude of -32768 does not fit in 16 bits.
int peak(const engine::AudioClip& c) {
    int top = 0;
    for (int16_t s : c.samples()) top = std::max(top, std::abs(int(s)));
    return top;
}

// Mean step between neighbouring samples, to judge the seam of a loop against.
double meanStep(const engine::AudioClip& c) {
    const auto& s = c.samples();
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    // Needs at least two samples, as n samples have n - 1 steps.
    return sum / double(s.size() - 1);
}

// Zero crossings per second of the sound smoothed to its low end: a rough measure of the engine's pitch.
double lowCrossingsPerSecond(const engine::AudioClip& c) {
    double y = 0, previous = 0;
    int crossings = 0;
    for (int16_t s : c.samples()) {
        // A one-pole low-pass filter: y moves 2% of the way to each sample, which damps fast
        // wiggles that would add crossings.
        y += 0.02 * (s - y);
        // Zero counts as positive, so silence from the start gives no crossings. A steady tone
        // crosses twice per cycle.
        if ((y >= 0) != (previous >= 0)) ++crossings;
        previous = y;
    }
    return crossings / c.length();
}

}  // namespace

TEST(SoundGenerator, EveryBuiltinSoundIsThereAndAudible) {
    auto sounds = builtinSounds();
    std::set<std::string> names;
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        names.insert(s.name);
        ASSERT_NE(s.clip, nullptr);
        EXPECT_EQ(s.clip->name(), s.name);
        EXPECT_EQ(s.clip->channels(), 1);
        EXPECT_EQ(s.clip->sampleRate(), sampleRate);
        EXPECT_GT(s.clip->length(), 0.02);
        EXPECT_LT(s.clip->length(), 3.0);
        int top = peak(*s.clip);
        EXPECT_GT(top, 15000);  // loud enough to hear
        EXPECT_LT(top, 32000);  // with headroom, no clipping
    }
    // The sets must match exactly, so adding or renaming a built-in sound means changing this list
    // too.
    EXPECT_EQ(names, (std::set<std::string>{"EngineIdle", "SemiTruck", "EngineHigh", "Horn", "EngineStart",
                                            "EngineFan", "TurboWhistle", "EngineBrake", "ReverseBeep",
                                            "UIClick", "FuelPumpLoop", "FuelPumpStop"}));
}

TEST(SoundGenerator, LoopsJoinWithoutASeamAndOneShotsEndInSilence) {
    for (const auto& s : builtinSounds()) {
        SCOPED_TRACE(s.name);
        const auto& pcm = s.clip->samples();
        // In a loop the last sample is followed by the first, so this jump is heard on each pass.
        // With a mean step of 300 it must stay below 800.
        double seam = std::abs(pcm.front() - pcm.back());
        if (s.loops)
            EXPECT_LT(seam, 2 * meanStep(*s.clip) + 200);
        else {
            EXPECT_LT(std::abs(pcm.front()), 200);
            EXPECT_LT(std::abs(pcm.back()), 200);
        }
    }
}

// Only the order of the three measurements matters, as the crossing rate is no exact pitch.
TEST(SoundGenerator, FasterEnginesSoundHigher) {
    double idle = lowCrossingsPerSecond(*engineLoop("a", 650));
    double mid = lowCrossingsPerSecond(*engineLoop("b", 1500));
    double high = lowCrossingsPerSecond(*engineLoop("c", 2300));
    EXPECT_LT(idle, mid);
    EXPECT_LT(mid, high);
}

TEST(SoundGenerator, TheReverseBeepSoundsForTheFirstHalfOfEachSecond) {
    auto beep = reverseBeep();
    const auto& pcm = beep->samples();
    // Exactly one second of samples, which also keeps the indices below in range.
    ASSERT_EQ(pcm.size(), size_t(sampleRate));
    auto loudest = [&](double from, double to) {
        int top = 0;
        for (size_t i = size_t(from * sampleRate); i < size_t(to * sampleRate); ++i) top = std::max(top, std::abs(int(pcm[i])));
        return top;
    };
    // The windows stop short of the beep's start and end, leaving room for a fade there.
    EXPECT_GT(loudest(0.05, 0.45), 15000);
    EXPECT_EQ(loudest(0.51, 1.0), 0);
    int crossings = 0;
    // Two crossings per cycle give 1000 * 0.5 * 2 = 1000. Zero counts as not positive here, so the
    // silent half adds none.
    for (size_t i = 1; i < pcm.size(); ++i) crossings += (pcm[i] > 0) != (pcm[i - 1] > 0);
    EXPECT_NEAR(crossings, 1000, 10) << "1 kHz for half a second";
}

TEST(SoundGenerator, SameSoundsOnEveryRun) {
    EXPECT_EQ(horn()->samples(), horn()->samples());
    EXPECT_EQ(engineLoop("x", 1200)->samples(), engineLoop("x", 1200)->samples());
}

TEST(WavWriter, WrittenFilesDecodeToTheSameSound) {
    testing_support::TempDir dir;
    for (const auto& s : builtinSounds()) {
        SCOPED_TRACE(s.name);
        std::string error;
        auto path = dir / (s.name + ".wav");
        ASSERT_TRUE(writeWavFile(*s.clip, path, error)) << error;
        // No temporary file may remain beside the finished one.
        EXPECT_FALSE(std::filesystem::exists(dir / (s.name + ".wav.tmp")));
        auto bytes = encodeWav(*s.clip);
        // Only the size of the written file is compared; the decoder below gets the bytes encoded
        // in memory.
        EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
        engine::DecodedAudio d = engine::decodeAudio(bytes, s.name);
        ASSERT_TRUE(d) << d.error();
        EXPECT_EQ((*d)->samples(), s.clip->samples());
    }
    std::string error;
    // The writer must report a missing folder as an error and not create it.
    EXPECT_FALSE(writeWavFile(*uiClick(), dir / "no-such-folder" / "x.wav", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}
