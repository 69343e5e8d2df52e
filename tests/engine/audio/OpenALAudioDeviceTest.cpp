#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"
#include "tests/common/SoundFiles.h"

using namespace engine;
using namespace testing_support;

namespace {

// OpenAL Soft reads its driver list once, at its first call: ask for its output that mixes into nothing, so
// the real back end can be driven on machines without a sound card. A driver list set by the caller wins.
const bool nullOutput = ::setenv("ALSOFT_DRIVERS", "null", 0) == 0;

}  // namespace

TEST(OpenALAudioDevice, AnOutputThatDoesNotOpenFallsBackToSilence) {
    TestWorld w;
    auto device = openAudioDevice(w.engine(), "no such output");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->backendName(), "silent");
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
    EXPECT_TRUE(w.log().contains("Audio: no sound output could be opened (no output named \"no such output\")"));
}

TEST(OpenALAudioDevice, SourcesDriveOpenALVoices) {
    ASSERT_TRUE(nullOutput);
    TestWorld w;
    auto opened = openAudioDevice(w.engine());
    if (opened->backendName() != "OpenAL") GTEST_SKIP() << "OpenAL opens no output here, not even its null one";
    AudioDevice& device = w.engine().setService<AudioDevice>(std::move(opened));

    auto* source = w.scene().createObject("Engine")->addComponent<AudioSource>();
    source->setClip(tone(2.0, 1));
    source->setLoop(true);
    source->setSpatial(true);
    source->setVolume(0.4f);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->setPitch(1.5f);
    source->playOneShot(tone(1.0, 2), 0.5f);
    w.runFrames(1);

    auto state = device.voiceState(source->voiceId());
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(state->volume, 0.4f);
    EXPECT_FLOAT_EQ(state->pitch, 1.5f);
    EXPECT_TRUE(state->loop);
    EXPECT_EQ(state->oneShots, 1);

    // With or without the effects extension the amount is kept, and going back to 0 leaves the voice dry.
    for (float amount : {0.5f, 0.9f, 0.0f}) {
        source->setDistortion(amount);
        EXPECT_FLOAT_EQ(device.voiceState(source->voiceId())->distortion, amount);
        EXPECT_TRUE(source->isPlaying());
    }
    source->setDistortion(0.4f);

    source->pause();
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}
