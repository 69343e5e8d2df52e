/*
 * Plays generated tones through AudioSource components on a SilentAudioDevice and compares the
 * source's own state with the voice and play log the device keeps. Time moves only when the test
 * runs frames, so ends of clips can be checked to the exact frame. A source finds its device
 * through the engine's AudioDevice service, which has to be installed before it plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/common/TestWorld.h"
#include "tests/common/SoundFiles.h"

using namespace engine;
using namespace testing_support;

namespace {

// The tests count on this being one TestWorld step. As a power of two it is exact in binary, so
// sums of frames carry no rounding: 2.0 s is exactly 128 frames.
constexpr double frame = 1.0 / 64.0;

// The members are initialised from top to bottom and depend on it: the world comes first, then the
// device in its engine, then the object with the source.
struct SoundWorld {
    TestWorld world;
    SilentAudioDevice& device = install(world);
    GameObject* speaker = world.scene().createObject("Speaker");
    AudioSource& source = *speaker->addComponent<AudioSource>();
    AudioClipPtr twoSeconds = tone(2.0);

    static SilentAudioDevice& install(TestWorld& w) {
        auto device = std::make_unique<SilentAudioDevice>(w.engine());
        // Taken before the move, since the pointer is null afterwards. The engine owns the device
        // from then on.
        SilentAudioDevice& ref = *device;
        w.engine().setService<AudioDevice>(std::move(device));
        return ref;
    }
    // A missing voice is recorded as a failure and answered with a default state, so the caller's
    // comparisons go on without reading an empty optional.
    VoiceState voice() const {
        auto state = device.voiceState(source.voiceId());
        if (!state) ADD_FAILURE() << "the source has no voice";
        return state.value_or(VoiceState{});
    }
};

}  // namespace

TEST(AudioSource, AClipStopsAfterItsLengthOfGameTime) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.play();
    EXPECT_TRUE(w.source.isPlaying());
    // 127 frames bring the clip to 1.984375 s, still playing. The one frame after that reaches 2.0
    // and ends it.
    w.world.runFor(2.0 - frame);
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_NEAR(w.source.time(), 2.0 - frame, 1e-6);
    w.world.runFrames(1);
    EXPECT_FALSE(w.source.isPlaying());
    ASSERT_EQ(w.device.played().size(), 1u);
    EXPECT_EQ(w.device.played()[0].clip, "tone");
    EXPECT_FALSE(w.device.played()[0].oneShot);
}

TEST(AudioSource, PlayAfterPauseResumesWhereItWas) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.play();
    w.world.runFor(0.5);
    w.source.pause();
    EXPECT_FALSE(w.source.isPlaying());
    w.world.runFor(3.0);  // a paused source keeps its place however long it waits
    EXPECT_DOUBLE_EQ(w.source.time(), 0.5);
    w.source.play();
    EXPECT_TRUE(w.source.isPlaying());
    // The 3 s of pause do not count: 0.5 + 1.5 - 1/64 is again one frame before the end.
    w.world.runFor(1.5 - frame);
    EXPECT_TRUE(w.source.isPlaying());
    w.world.runFrames(1);
    EXPECT_FALSE(w.source.isPlaying());
    // A play when not paused starts again from the top.
    w.source.play();
    w.world.runFor(1.0);
    w.source.play();
    EXPECT_DOUBLE_EQ(w.source.time(), 0.0);
    w.source.stop();
    EXPECT_FALSE(w.source.isPlaying());
    // After a stop there is no place to resume from, unlike after a pause.
    w.source.play();
    EXPECT_DOUBLE_EQ(w.source.time(), 0.0);
}

TEST(AudioSource, ALoopingSourceKeepsPlaying) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.setLoop(true);
    w.source.play();
    w.world.runFor(9.0);
    EXPECT_TRUE(w.source.isPlaying());
    // 9 s are four whole rounds of the 2 s clip and 1 s of the fifth.
    EXPECT_NEAR(w.source.time(), 1.0, 1e-6);
    // Clearing the loop does not cut the sound. The round under way has 1 s left, which the next
    // run uses up.
    w.source.setLoop(false);
    w.world.runFor(1.0);
    EXPECT_FALSE(w.source.isPlaying());
}

TEST(AudioSource, PitchVolumeAndPositionReachTheDevice) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.setVolume(0.25f);
    w.source.setSpatial(true);
    w.speaker->transform().setPosition({3, 0, -4});
    w.source.play();
    // No frame has run yet, so the voice has to be made with the settings and the position the
    // source had at play.
    EXPECT_FLOAT_EQ(w.voice().volume, 0.25f);
    EXPECT_EQ(w.voice().position, Vec3(3, 0, -4));
    w.source.setPitch(2.0f);
    w.source.setVolume(0.6f);
    w.speaker->transform().setPosition({1, 2, 3});
    // The frame gives the source a chance to pass on the object's new position; nothing here tells
    // it directly that the object moved.
    w.world.runFrames(1);
    EXPECT_FLOAT_EQ(w.voice().pitch, 2.0f);
    EXPECT_FLOAT_EQ(w.voice().volume, 0.6f);
    EXPECT_EQ(w.voice().position, Vec3(1, 2, 3));
    // At double speed the two-second clip is over after one second.
    w.world.runFor(1.0 - 2 * frame);
    // 63 frames have gone by since play, all at pitch 2: 126/64 = 1.96875 s of the clip. The next
    // frame adds 2/64 and reaches 2.0.
    EXPECT_TRUE(w.source.isPlaying());
    w.world.runFrames(1);
    EXPECT_FALSE(w.source.isPlaying());
}

TEST(AudioSource, VolumeAndPitchStayInRange) {
    SoundWorld w;
    // The rows run in order on one source, so the last expects what the third left behind.
    // Infinite pitch is ignored like NAN, not clamped to maxPitch as 50 is. Pitch 0 becomes
    // minPitch.
    struct Case {
        float volume, pitch, keptVolume, keptPitch;
    } cases[] = {
        {1.7f, 0.0f, 1.0f, AudioDevice::minPitch},
        {-0.5f, 50.0f, 0.0f, AudioDevice::maxPitch},
        {0.4f, 1.45f, 0.4f, 1.45f},
        {NAN, INFINITY, 0.4f, 1.45f},  // not a number changes nothing
    };
    w.source.setClip(w.twoSeconds);
    w.source.play();
    for (const Case& c : cases) {
        w.source.setVolume(c.volume);
        w.source.setPitch(c.pitch);
        EXPECT_FLOAT_EQ(w.source.volume(), c.keptVolume);
        EXPECT_FLOAT_EQ(w.source.pitch(), c.keptPitch);
        // Read without running a frame: a setter reaches a playing voice at once, and with the
        // same value the source reports.
        EXPECT_FLOAT_EQ(w.voice().volume, c.keptVolume);
        EXPECT_FLOAT_EQ(w.voice().pitch, c.keptPitch);
    }
}

TEST(AudioSource, DistortionReachesTheDeviceInRangeAndAFreshVoiceGetsIt) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.setDistortion(0.3f);  // before the first play: the voice is made with it
    w.source.play();
    EXPECT_FLOAT_EQ(w.voice().distortion, 0.3f);
    // The range is 0 to 1, so 1.5 is kept as 1 and -1 as 0. The first element has to name
    // std::pair, as the list's type cannot be deduced from bare braces.
    for (auto [asked, kept] : {std::pair{0.8f, 0.8f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}}) {
        w.source.setDistortion(asked);
        EXPECT_FLOAT_EQ(w.source.distortion(), kept) << asked;
        EXPECT_FLOAT_EQ(w.voice().distortion, kept) << asked;
    }
}

TEST(AudioSource, OneShotsPlayOverTheClip) {
    SoundWorld w;
    AudioClipPtr whistle = tone(0.5);
    w.source.setClip(w.twoSeconds);
    w.source.setVolume(0.5f);
    w.source.play();
    w.source.playOneShot(whistle, 0.5f);
    // The whistles last 0.5 s and start at 0 and 0.25, so both sound at the first count. At 0.5
    // the first is over and the second has 0.25 s left.
    w.world.runFor(0.25);
    w.source.playOneShot(whistle);
    EXPECT_EQ(w.voice().oneShots, 2);
    ASSERT_EQ(w.device.played().size(), 3u);
    EXPECT_TRUE(w.device.played()[1].oneShot);
    // The source's volume times the one-shot's own: 0.5 * 0.5 = 0.25. Entry 0 of the log is the
    // clip itself.
    EXPECT_FLOAT_EQ(w.device.played()[1].volume, 0.25f);
    EXPECT_DOUBLE_EQ(w.device.played()[2].time, 0.25);
    w.world.runFor(0.25);
    EXPECT_EQ(w.voice().oneShots, 1);
    EXPECT_TRUE(w.source.isPlaying());  // the clip is not disturbed
    // Stopping the source silences its one-shots too, not only the clip.
    w.source.stop();
    EXPECT_EQ(w.voice().oneShots, 0);

    // A one-shot alone does not count as the source playing its clip.
    w.source.playOneShot(whistle);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.voice().oneShots, 1);
}

TEST(AudioSource, NewClipStopsAndDisabledSourcesStayQuiet) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.play();
    w.source.setClip(tone(1.0));
    EXPECT_FALSE(w.source.isPlaying());

    w.source.play();
    w.speaker->setActive(false);
    EXPECT_FALSE(w.source.isPlaying());
    w.source.play();
    EXPECT_TRUE(w.world.log().contains("cannot play a disabled audio source on \"Speaker\""));
    EXPECT_FALSE(w.source.isPlaying());

    // Set while the object is inactive, so the start has to come from the activation alone, with
    // no call to play.
    w.source.setPlayOnAwake(true);
    w.speaker->setActive(true);
    EXPECT_TRUE(w.source.isPlaying());
}

TEST(AudioSource, NoClipOrNoDevicePlaysNothing) {
    SoundWorld w;
    w.source.play();
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_TRUE(w.device.played().empty());

    // Without a device the calls must still be harmless, and the source reports itself as stopped
    // at time 0.
    TestWorld bare;  // no AudioDevice service
    auto* quiet = bare.scene().createObject("Quiet")->addComponent<AudioSource>();
    quiet->setClip(tone(1.0));
    quiet->play();
    quiet->playOneShot(tone(0.1));
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_DOUBLE_EQ(quiet->time(), 0.0);
}

TEST(AudioSource, CopiesTakeSettingsAndDestroyedSourcesFreeTheirVoice) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.setLoop(true);
    w.source.setVolume(0.3f);
    w.source.setPitch(1.2f);
    w.source.play();
    GameObject* copy = w.world.scene().instantiate(*w.speaker);
    auto* copied = copy->getComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), w.twoSeconds);
    EXPECT_TRUE(copied->loop());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_FLOAT_EQ(copied->pitch(), 1.2f);
    // The original is playing when it is copied. The settings carry over, but not the playback,
    // and the copy gets a voice of its own once it plays.
    EXPECT_FALSE(copied->isPlaying());
    copied->play();
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_EQ(w.device.voiceCount(), 2u);

    w.world.scene().destroy(copy);
    w.world.scene().destroy(w.speaker);
    // The count is read after a frame, by when both objects must have given back their voices.
    // w.source belonged to the speaker, so it must not be used from here on.
    w.world.runFrames(1);
    EXPECT_EQ(w.device.voiceCount(), 0u);
}

TEST(AudioSource, AReplacedDeviceGetsAFreshVoice) {
    SoundWorld w;
    w.source.setClip(w.twoSeconds);
    w.source.setVolume(0.7f);
    w.source.play();
    // w.device still names the first device, so the checks below use the returned reference. The
    // source's voice belonged to the old device, which is why it no longer counts as playing.
    auto& replacement = SoundWorld::install(w.world);
    EXPECT_FALSE(w.source.isPlaying());
    w.source.play();
    EXPECT_TRUE(w.source.isPlaying());
    ASSERT_EQ(replacement.played().size(), 1u);
    EXPECT_FLOAT_EQ(replacement.played()[0].volume, 0.7f);
}

TEST(AudioListener, FollowsItsObject) {
    SoundWorld w;
    GameObject* camera = w.world.scene().createObject("Camera");
    camera->addComponent<AudioListener>();
    camera->transform().setPosition({5, 1.5f, -2});
    camera->transform().setEulerAngles({0, 90, 0});
    w.world.runFrames(1);
    EXPECT_EQ(w.device.listenerPosition(), Vec3(5, 1.5f, -2));
    // A yaw of 90 degrees turns forward (+Z) into +X. The tolerance takes up the rounding of the
    // rotation.
    Vec3 facing = w.device.listenerRotation() * Vec3::forward();
    EXPECT_NEAR(facing.x, 1, 1e-5);
    EXPECT_NEAR(facing.z, 0, 1e-5);
}
