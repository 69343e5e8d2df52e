/*
 * Checks a vehicle's sounds by what reaches a SilentAudioDevice: the state of each voice and the
 * list of clips played. The tests on a vehicle build a Sounds, which holds a truck with one clip
 * per sound and a camera near it. They then change an input, pin the engine's state or really
 * drive, and run at least one frame before reading a voice, so that the change can reach the
 * device. The last test needs no world: it feeds hand-made frames to an EngineRunningSound and
 * reads its values directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleSound.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// Makes 8000 samples per second of length, all of the value 100, so 0.5 s gives 4000 samples. The
// tests tell clips apart by name, not by content.
AudioClipPtr clip(const std::string& name, double seconds = 1.0) {
    return std::make_shared<const AudioClip>(name, 1, 8000, std::vector<int16_t>(size_t(8000 * seconds), 100));
}

// Each sound gets a single clip with a name of its own, so a name in the device's list points to
// one sound.
VehicleSoundSettings soundsNamedLikeTheGames() {
    VehicleSoundSettings s;
    s.engineRunning.clips = {clip("SemiTruck")};
    s.engineStartStop.clips = {clip("EngineStart", 0.5)};
    s.engineFan.clips = {clip("EngineFan")};
    s.horn.clips = {clip("Horn")};
    s.reverseBeep.clips = {clip("ReverseBeep")};
    return s;
}

// A truck on the silent device with the game's clip names; the camera stands `cameraDistance` metres off.
struct Sounds {
    TestWorld w{kStep};
    // Must stay declared after w: members are built in order, and this initialiser installs the
    // device in w's engine. It is then in place before the constructor's body sets up the truck
    // and its sources.
    SilentAudioDevice& device = install(w);
    GameObject* truckObject = nullptr;
    VehicleController* vc = nullptr;
    GameObject* camera = nullptr;

    // Takes one set of subsystem states per level of detail, nearest first. The default has a
    // single level, so there is no farther one in which sounds could be muted.
    explicit Sounds(std::vector<VehicleLevelStates> levels = {VehicleLevelStates{}}, float maxDistortion = 0) {
        Scene& s = w.scene();
        ground(s, 0, 1000);
        camera = s.createObject("Camera");
        camera->addComponent<Camera>();
        // Close to the truck, which stands at the origin; the level-of-detail test moves the
        // camera out to 100 m and back to this spot.
        camera->transform().setPosition({0, 3, -10});
        truckObject = model(s, "Caminhao", fourWheels(), {0, 0.3f, 0});
        VehiclePreset p = truckPreset(8000, 140000);
        p.sound = soundsNamedLikeTheGames();
        p.sound.engineRunning.maxDistortion = maxDistortion;
        p.levelStates = std::move(levels);
        vc = setUp(*truckObject, p, fourWheels());
        // The gear is left to the test, which is why the distortion test asks for one with
        // shiftUp.
        vc->transmission().setShiftMode(ShiftMode::Manual);
        w.runFor(0.5);
    }
    // The reference is taken before the move, as the pointer is empty afterwards. The device
    // itself stays where it is on the heap, so the reference holds for as long as the engine keeps
    // the service.
    static SilentAudioDevice& install(TestWorld& w) {
        auto device = std::make_unique<SilentAudioDevice>(w.engine());
        SilentAudioDevice& ref = *device;
        w.engine().setService<AudioDevice>(std::move(device));
        return ref;
    }
    // A component without a source, or a voice the device does not know, gives a default
    // VoiceState, so callers need no null check.
    VoiceState voice(const VehicleSoundComponent& c) const {
        auto state = c.source() ? device.voiceState(c.source()->voiceId()) : std::nullopt;
        return state.value_or(VoiceState{});
    }
    // Sets the vehicle's scripted state, so rpm and gear come from the test instead of the
    // simulation. An rpm of 0 also turns engine and ignition off. Gear 0 is reverse, and the
    // default of 1 is not.
    void pin(float rpm, int gear = 1) {
        VehicleController::ScriptedState st;
        st.engineRunning = st.ignition = rpm > 0;
        st.rpm = rpm;
        st.gearIndex = gear;
        vc->setScripted(st);
    }
    // Lists the clips started on the component's voice, one entry per start and in the device's
    // order. It matches the voice id the source has now, so plays under another id would not
    // appear.
    std::vector<std::string> playedOn(const VehicleSoundComponent& c) const {
        std::vector<std::string> out;
        for (const auto& r : device.played())
            if (c.source() && r.voice == c.source()->voiceId()) out.push_back(r.clip);
        return out;
    }
};

}  // namespace

TEST(VehicleSound, SourcesAreMadeAtSetUpAsActiveDescendantsHoldingThePresetsClips) {
    Sounds t;
    VehicleSound& snd = t.vc->sound();
    struct Row {
        const char* object;
        const VehicleSoundComponent* component;
        const char* clip;
        bool loop;
    };
    // Only the start and stop sound does not loop; the others sound for as long as their condition
    // holds.
    for (const Row& row : {Row{VehicleSound::kEngineRunningName, &snd.engineRunning, "SemiTruck", true},
                           Row{VehicleSound::kEngineStartStopName, &snd.engineStartStop, "EngineStart", false},
                           Row{VehicleSound::kEngineFanName, &snd.engineFan, "EngineFan", true},
                           Row{VehicleSound::kHornName, &snd.horn, "Horn", true},
                           Row{VehicleSound::kReverseBeepName, &snd.reverseBeep, "ReverseBeep", true}}) {
        SCOPED_TRACE(row.object);
        GameObject* g = t.truckObject->find(row.object);
        ASSERT_NE(g, nullptr);
        auto* source = g->getComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(row.component->source(), source);
        EXPECT_TRUE(g->activeInHierarchy());
        EXPECT_TRUE(source->isActiveAndEnabled());
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip()->name(), row.clip);
        EXPECT_TRUE(source->spatial());
        EXPECT_EQ(source->loop(), row.loop);
        EXPECT_LT(distance(g->transform().position(), t.truckObject->transform().position()), 0.01f);
        // As the game finds them: every active source below the vehicle whose clip has the name.
        int found = 0;
        for (AudioSource* a : t.truckObject->getComponentsInChildren<AudioSource>())
            found += a->clip() && a->clip()->name() == row.clip;
        EXPECT_EQ(found, 1);
    }
    // New values keep the sources, which play the new first clips.
    AudioSource* horn = snd.horn.source();
    VehiclePreset again = truckPreset(8000, 140000);
    again.sound = soundsNamedLikeTheGames();
    again.sound.horn.clips = {clip("UserHorn")};
    // Configures a live vehicle a second time. The sources must be kept, or a pointer taken
    // earlier, such as horn above, would no longer be the one that plays.
    t.vc->configure(again);
    EXPECT_EQ(snd.horn.source(), horn);
    t.vc->input().horn = true;
    t.w.runFrames(1);
    EXPECT_EQ(horn->clip()->name(), "UserHorn");
    // A vehicle given no clips (a trailer) makes no sources.
    GameObject* trailer = trailerModel(t.w.scene(), {30, 0.3f, 0});
    setUp(*trailer, trailerPreset(), trailerWheels());
    EXPECT_TRUE(trailer->getComponentsInChildren<AudioSource>(true).empty());
}

TEST(VehicleSound, AReplacedFirstClipIsPlayedFromTheNextStart) {
    Sounds t;
    EngineStartStopSound& start = t.vc->sound().engineStartStop;
    t.vc->combustionEngine().start();
    t.w.runFrames(1);
    EXPECT_EQ(t.playedOn(start), (std::vector<std::string>{"EngineStart"}));
    t.vc->combustionEngine().stop();
    t.w.runFrames(1);
    EXPECT_EQ(t.playedOn(start).size(), 2u) << "played on stop too";
    start.setFirstClip(clip("UserStart"));
    // A null clip must change nothing: the start below still plays UserStart.
    start.setFirstClip(nullptr);
    t.vc->combustionEngine().start();
    t.w.runFrames(1);
    EXPECT_EQ(t.playedOn(start).back(), "UserStart");
    EXPECT_EQ(start.source()->clip()->name(), "UserStart");

    EngineRunningSound& running = t.vc->sound().engineRunning;
    // The preset's starter takes 0.5 s, so after a second the engine is running.
    t.w.runFor(1.0);
    ASSERT_TRUE(t.vc->engineRunning());
    // This sound is already looping, so there is no later start to wait for: the new clip has to
    // be playing one frame on.
    running.setFirstClip(clip("UserEngine"));
    t.w.runFrames(1);
    EXPECT_EQ(t.playedOn(running).back(), "UserEngine");
    EXPECT_TRUE(t.voice(running).playing);
}

TEST(VehicleSound, RunningEngineVolumeAndPitchRiseWithRpm) {
    Sounds t;
    const EngineRunningSound& running = t.vc->sound().engineRunning;
    const EngineFanSound& fan = t.vc->sound().engineFan;
    // Starting values lie below what a sounding voice reports, so the first pass at 700 rpm is a
    // real comparison too.
    float lastVolume = -1, lastPitch = 0, lastFan = 0;
    for (float rpm : {700.0f, 1200.0f, 1800.0f, 2500.0f}) {
        SCOPED_TRACE(rpm);
        t.pin(rpm);
        t.w.runFrames(1);
        VoiceState v = t.voice(running);
        EXPECT_TRUE(v.playing);
        EXPECT_TRUE(v.loop);
        EXPECT_GT(v.volume, lastVolume);
        EXPECT_GT(v.pitch, lastPitch);
        EXPECT_GT(t.voice(fan).pitch, lastFan);
        lastVolume = v.volume;
        lastPitch = v.pitch;
        lastFan = t.voice(fan).pitch;
    }
    // 2500 rpm counts as a relative rpm of 1, so the pitch is 1 + 1.2 * 1 = 2.2, as in the rows of
    // the last test.
    EXPECT_NEAR(lastPitch, 2.2f, 1e-4f) << "1 + the pitch range at the limiter";
    EXPECT_NEAR(lastFan, 1.5f, 1e-4f);
    t.pin(0);
    t.w.runFrames(1);
    EXPECT_FALSE(t.voice(running).playing);
    EXPECT_FALSE(t.voice(fan).playing);
}

TEST(VehicleSound, TheHornSoundsWhileHeld) {
    Sounds t;
    const HornSound& horn = t.vc->sound().horn;
    // Five frames with two presses. The second frame of the first press must not start the clip
    // again, or the count below would be 3.
    for (bool held : {true, true, false, true, false}) {
        t.vc->input().horn = held;
        t.w.runFrames(1);
        EXPECT_EQ(t.voice(horn).playing, held);
    }
    EXPECT_EQ(t.playedOn(horn).size(), 2u) << "one play per press";
}

TEST(VehicleSound, TheBeepSoundsOnlyInReverseAndWhenEnabled) {
    Sounds t;
    ReverseBeepSound& beep = t.vc->sound().reverseBeep;
    EXPECT_TRUE(beep.enabled) << "the controller's initialisation enables it";
    struct Row {
        bool enabled;
        int gear;
        bool beeps;
    };
    // The engine is off in each row, so the beep hangs on gear and switch alone. The last row
    // shows that it returns after having been disabled.
    for (const Row& row : {Row{true, 0, true}, Row{true, 1, false}, Row{true, 2, false}, Row{false, 0, false},
                           Row{true, 0, true}}) {
        beep.enabled = row.enabled;
        t.pin(0, row.gear);
        t.w.runFrames(1);
        EXPECT_EQ(t.voice(beep).playing, row.beeps) << row.enabled << " gear " << row.gear;
    }
}

TEST(VehicleSound, AFarLevelOfDetailMutesTheSourcesAndKeepsThemActive) {
    VehicleLevelStates near, far;
    // Only the sound subsystem is switched off at the far level; near keeps its defaults.
    far[size_t(VehicleSubsystemKind::Sound)].enabled = false;
    Sounds t({near, far});
    const EngineRunningSound& running = t.vc->sound().engineRunning;
    // A fixed rpm keeps the engine's own volume steady, so the changes below come from the
    // camera's distance.
    t.pin(1500);
    t.w.runFor(1.5);
    ASSERT_GT(t.voice(running).volume, 0.5f);
    t.camera->transform().setPosition({0, 3, -100});
    t.w.runFor(1.5);
    ASSERT_EQ(t.vc->levelOfDetail(), 1);
    // Muted means volume 0 on a voice that keeps playing, not a stopped one. The source also stays
    // active, so code that looks for active sources below the vehicle still finds it from afar.
    EXPECT_TRUE(t.voice(running).playing);
    EXPECT_EQ(t.voice(running).volume, 0.0f);
    EXPECT_TRUE(running.source()->gameObject().activeInHierarchy());
    EXPECT_TRUE(running.source()->isActiveAndEnabled());
    t.camera->transform().setPosition({0, 3, -10});
    t.w.runFor(1.5);
    EXPECT_GT(t.voice(running).volume, 0.5f);
}

TEST(VehicleSound, TheRunningEnginesDistortionReachesItsVoice) {
    for (float maxDistortion : {0.0f, 0.6f}) {
        SCOPED_TRACE(maxDistortion);
        Sounds t({VehicleLevelStates{}}, maxDistortion);
        const EngineRunningSound& running = t.vc->sound().engineRunning;
        t.vc->combustionEngine().start();
        t.w.runFor(1.0);
        // Distortion grows with load, so the truck is put in gear and given full throttle to make
        // the engine work.
        t.vc->input().shiftUp = true;
        t.vc->input().setThrottle(1);
        t.w.runFor(0.5);
        ASSERT_TRUE(t.voice(running).playing);
        // Compares the voice with the component first, to show that the value is passed on; the
        // checks after it show that the value itself makes sense.
        EXPECT_FLOAT_EQ(t.voice(running).distortion, running.distortion());
        if (maxDistortion > 0)
            EXPECT_GT(t.voice(running).distortion, 0.1f) << "under load";
        else
            EXPECT_EQ(t.voice(running).distortion, 0.0f) << "the game's 0 adds nothing";
    }
}

TEST(EngineRunningSound, VolumeFollowsRpmAndLoadDistortionTheLoadAndSmoothingSlowsBoth) {
    // Both rpm and load are given as fractions from 0 to 1.
    struct Row {
        float rpm, load, volume, pitch, distortion;
    };
    // Base volume 0.5, volume range 0.5, pitch range 1.2, maximum distortion 0.4.
    for (const Row& row : {Row{0, 0, 0.5f, 1, 0}, Row{1, 0, 0.75f, 2.2f, 0}, Row{0, 1, 0.75f, 1, 0.4f},
                           Row{1, 1, 1, 2.2f, 0.4f}, Row{0.5f, 0.5f, 0.75f, 1.6f, 0.2f}}) {
        // A fresh component for each row, with smoothing left alone, reaches its targets in one
        // update. For rpm and load of 0.5, volume is 0.5 + 0.5 * 0.5 = 0.75, pitch 1 + 1.2 * 0.5 =
        // 1.6 and distortion 0.4 * 0.5 = 0.2. Rpm and load each supply half of the volume range.
        EngineRunningSound s;
        s.maxDistortion = 0.4f;
        VehicleSoundFrame f;
        f.dt = 0.02f;
        f.running = true;
        f.rpm = row.rpm;
        f.load = row.load;
        s.update(f);
        EXPECT_NEAR(s.volume(), row.volume, 1e-5f) << row.rpm << " " << row.load;
        EXPECT_NEAR(s.pitch(), row.pitch, 1e-5f) << row.rpm << " " << row.load;
        EXPECT_NEAR(s.distortion(), row.distortion, 1e-5f) << row.rpm << " " << row.load;
    }
    EngineRunningSound smooth;
    smooth.smoothing = 0.5f;
    VehicleSoundFrame f;
    f.dt = 0.02f;
    f.rpm = 1;
    smooth.update(f);
    EXPECT_NEAR(smooth.pitch(), 1 + 1.2f * 0.04f, 1e-5f) << "a 0.02 s step goes 0.02 / 0.5 of the way";
    // Each step leaves 0.96 of the remaining gap. After 201 steps about 0.0003 of the 1.2 range is
    // left, which is within the tolerance below.
    for (int i = 0; i < 200; ++i) smooth.update(f);
    EXPECT_NEAR(smooth.pitch(), 2.2f, 1e-3f);
}
