// The turbo whistle, the engine brake, the exhaust smoke and the three stored options.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/VehicleController.h"
#include "game/trucks/PenteNaTurbina.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using Scripted = engine::VehicleController::ScriptedState;
using testing_support::TestWorld;

namespace {

// Drives the component with scripted engine states and a silent audio device, then reads what it
// did: clips played, brake input, pitch, particles, image colour and stored options. The fixture
// wires everything before the host object is activated, because the options are read at
// activation. After that, each test changes the state and runs frames, since the component reacts
// frame by frame. Shift times are built on the fixture's 0.05 s step.
engine::AudioClipPtr clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<int16_t>(8000, 0));
}

// The world comes first among the members, since the services, the truck and the component are all
// created in it. The raw pointers own nothing and stay valid only while the world lives.
struct Whistle {
    TestWorld w{0.05f};
    engine::SilentAudioDevice* device;
    engine::SettingsStore* store;
    GameObject* truck;
    engine::VehicleController* vc;
    game::PenteNaTurbina* pente = nullptr;
    Scripted state;

    // With build false nothing is created yet, so a test can fill the store first and then call
    // make().
    explicit Whistle(bool withClip = true, bool build = true) {
        auto silent = std::make_unique<engine::SilentAudioDevice>(w.engine());
        // The address is taken before the move, because the unique_ptr is empty once the engine
        // owns the device.
        device = silent.get();
        w.engine().setService<engine::AudioDevice>(std::move(silent));
        store = &w.engine().setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(w.dataDir())));
        truck = w.scene().createObject("Caminhao");
        truck->addComponent<engine::Rigidbody>()->setKinematic(true);
        vc = truck->addComponent<engine::VehicleController>();
        // Index 1 is neutral; 0 is reverse, and 2 is the first index that can whistle.
        state.gearIndex = 1;
        vc->setScripted(state);
        if (build) make(withClip);
    }
    void make(bool withClip = true) {
        GameObject* host = w.scene().createObject("PenteNaTurbina");
        // The host stays inactive while its fields are filled, so its start-up code finds the
        // clips and sources in place when it is switched on below.
        host->setActive(false);
        pente = host->addComponent<game::PenteNaTurbina>();
        if (withClip) pente->somDoPente = clip("TurboWhistle");
        pente->somFreioMotor = clip("EngineBrake");
        pente->audioSource = host->addComponent<engine::AudioSource>();
        pente->audioFreioMotor = w.scene().createObject("FreioMotor", host)->addComponent<engine::AudioSource>();
        host->setActive(true);
        pente->vehicle = vc;
    }
    // Replaces the whole scripted state, gear included, while gear() changes the index alone and
    // keeps the rest.
    void set(Scripted s) {
        state = s;
        vc->setScripted(s);
    }
    void gear(int g) {
        state.gearIndex = g;
        vc->setScripted(state);
    }
    // Counts by clip name over the device's full record, so engine brake sounds are not mistaken
    // for whistles.
    int whistles() const {
        return int(std::count_if(device->played().begin(), device->played().end(),
                                 [](const auto& r) { return r.clip == "TurboWhistle"; }));
    }
};

}  // namespace

// A whistle needs a change of index, a new index of 2 or more, and at least 0.5 s since the last
// whistle. With shifts at 1.0, 1.25 and 3.0 s, the first sounds, the second is swallowed by the
// cooldown, and the third sets gear 3 again, which is no change: one whistle in all.
TEST(PenteNaTurbina, WhistlesOnChangesIntoGearTwoAndAboveOncePerCooldown) {
    const struct {
        const char* name;
        std::vector<std::pair<double, int>> shifts;  // seconds after the first frame, gear index
        bool option;
        int whistles;
    } rows[] = {
        {"2, 3, 2 inside 0.4 s", {{1.0, 2}, {1.2, 3}, {1.4, 2}}, true, 1},
        {"reverse to neutral", {{1.0, 0}, {1.5, 1}}, true, 0},
        {"exactly 0.5 s after the last", {{1.0, 2}, {1.5, 3}}, true, 2},
        {"inside the cooldown, later neither", {{1.0, 2}, {1.25, 3}, {3.0, 3}}, true, 1},
        {"a downshift into 2", {{1.0, 4}, {2.0, 2}}, true, 2},
        {"option off", {{1.0, 2}, {2.0, 3}}, false, 0},
    };
    for (const auto& r : rows) {
        Whistle t;
        t.pente->penteAtivo = r.option;
        t.w.runFrames(1);
        double now = 0;
        for (auto [at, g] : r.shifts) {
            // Stops one step short of the shift, so the frame that sees the new gear ends exactly
            // at the listed time. For shifts at 1.0 and 1.2 s it runs 0.95 s plus a step, then
            // 0.15 s plus a step.
            t.w.runFor(at - now - 0.05);
            now = at - 0.05;
            t.gear(g);
            t.w.runFrames(1);
            now += 0.05;
        }
        // Extra frames with the gear unchanged must add no whistle.
        t.w.runFrames(2);
        EXPECT_EQ(t.whistles(), r.whistles) << r.name;
    }
}

// The brake acts with the engine running, out of reverse, above 8 m/s, above 1000 rpm and with
// throttle at or below 0.1. Speed and rpm bounds are exclusive while the throttle bound is
// inclusive, so the rows sit right on each edge and just past it.
TEST(PenteNaTurbina, TheEngineBrakeActsOnlyInsideItsBounds) {
    Scripted base;
    base.engineRunning = true;
    base.rpm = 1200;
    base.gearIndex = 1;
    base.speed = 9;
    const struct {
        const char* name;
        float speed, rpm, vertical;
        int gear;
        bool running, acts;
    } rows[] = {
        {"neutral at 9 m/s", 9, 1200, 0, 1, true, true},
        {"exactly 8 m/s", 8, 1200, 0, 2, true, false},
        {"8.01 m/s", 8.01f, 1200, 0, 2, true, true},
        {"exactly 1000 rpm", 20, 1000, 0, 2, true, false},
        {"1001 rpm", 20, 1001, 0, 2, true, true},
        {"vertical 0.1", 20, 1500, 0.1f, 2, true, true},
        {"vertical 0.11", 20, 1500, 0.11f, 2, true, false},
        {"reverse", 20, 1500, 0, 0, true, false},
        {"engine off", 20, 1500, 0, 2, false, false},
    };
    for (const auto& r : rows) {
        Whistle t;
        Scripted s = base;
        s.speed = r.speed, s.rpm = r.rpm, s.gearIndex = r.gear, s.engineRunning = r.running;
        t.set(s);
        t.vc->input().setThrottle(r.vertical);
        t.w.runFrames(1);
        // Brake and sound go together: 0.4 with the loop playing, or 0 with silence.
        EXPECT_FLOAT_EQ(t.vc->input().brake(), r.acts ? 0.4f : 0.0f) << r.name;
        EXPECT_EQ(t.pente->audioFreioMotor->isPlaying(), r.acts) << r.name;
    }
}

// The expected values fit 0.85 + 0.55 * speed / 120, capped at 1.4. At 60 that is 0.85 + 0.275 =
// 1.125; 120 reaches the cap, and 200 stays there.
TEST(PenteNaTurbina, EngineBrakePitchFollowsSpeed) {
    const struct {
        float speed, pitch;
    } rows[] = {{30, 0.9875f}, {60, 1.125f}, {120, 1.4f}, {200, 1.4f}};
    for (const auto& r : rows) {
        // The formula is checked by itself first, then as it arrives on the source after a frame,
        // so a failure shows which half is wrong.
        EXPECT_NEAR(game::PenteNaTurbina::pitchFreioMotor(r.speed), r.pitch, 1e-5f) << r.speed;
        Whistle t;
        Scripted s;
        s.engineRunning = true, s.rpm = 1800, s.gearIndex = 3, s.speed = r.speed;
        t.set(s);
        t.w.runFrames(1);
        EXPECT_NEAR(t.pente->audioFreioMotor->pitch(), r.pitch, 1e-5f) << r.speed;
        EXPECT_TRUE(t.pente->audioFreioMotor->loop());
    }
}

TEST(PenteNaTurbina, AFullPlayerBrakeIsKeptAtSpeed) {
    Whistle t;
    Scripted s;
    s.engineRunning = true, s.rpm = 1800, s.gearIndex = 3, s.speed = 25;
    t.set(s);
    t.vc->input().setBrake(1);
    t.w.runFrames(1);
    // The component's share is held apart from the player's, and brake() gives the larger: 0.4
    // against 1 gives 1.
    EXPECT_FLOAT_EQ(t.vc->input().codeBrake(), 0.4f) << "acting";
    EXPECT_FLOAT_EQ(t.vc->input().brake(), 1.0f) << "never lowers the player's own braking";
}

TEST(PenteNaTurbina, SwitchedOffWhileBrakingStopsTheBrakeAndItsSound) {
    Whistle t;
    Scripted s;
    s.engineRunning = true, s.rpm = 1800, s.gearIndex = 3, s.speed = 25;
    t.set(s);
    t.w.runFrames(1);
    ASSERT_TRUE(t.pente->audioFreioMotor->isPlaying());
    t.pente->freioMotorAtivo = false;
    t.w.runFrames(2);
    EXPECT_FALSE(t.pente->audioFreioMotor->isPlaying());
    EXPECT_FLOAT_EQ(t.vc->input().brake(), 0);
    // Switched on again so the sound is playing when the truck is unbound; without this the last
    // check would pass on silence left from before.
    t.pente->freioMotorAtivo = true;
    t.w.runFrames(1);
    t.pente->vehicle = nullptr;
    t.w.runFrames(1);
    EXPECT_FALSE(t.pente->audioFreioMotor->isPlaying()) << "no truck bound";
}

// Only the exact value 1 reads as on, so 2 and -1 both mean off. With no stored keys, the whistle
// and the engine brake start on and manual starts off.
TEST(PenteNaTurbina, StoredOptionsCountAsOnOnlyAtOne) {
    const struct {
        int pente, manual, freio;
        bool penteOn, manualOn, freioOn;
    } rows[] = {{1, 1, 1, true, true, true}, {2, 0, 0, false, false, false}, {0, 2, -1, false, false, false}};
    for (const auto& r : rows) {
        Whistle t(true, false);
        t.store->setInt("penteAtivo", r.pente);
        t.store->setInt("manual", r.manual);
        t.store->setInt("freioMotorAtivo", r.freio);
        t.make();
        EXPECT_EQ(t.pente->penteAtivo, r.penteOn) << r.pente;
        EXPECT_EQ(t.pente->manual, r.manualOn) << r.manual;
        EXPECT_EQ(t.pente->freioMotorAtivo, r.freioOn) << r.freio;
    }
    Whistle fresh;
    EXPECT_TRUE(fresh.pente->penteAtivo);
    EXPECT_FALSE(fresh.pente->manual);
    EXPECT_TRUE(fresh.pente->freioMotorAtivo);
}

// Builds the host by hand because the toggles must be attached before activation, which is when
// loading sets them.
TEST(PenteNaTurbina, LoadingShowsTheTogglesAndWritesNothingAndOneChangeWritesAllThree) {
    Whistle t(true, false);
    t.store->setInt("penteAtivo", 0);
    GameObject* host = t.w.scene().createObject("PenteNaTurbina");
    host->setActive(false);
    auto* pente = host->addComponent<game::PenteNaTurbina>();
    engine::Toggle* toggles[3];
    for (auto*& tg : toggles) tg = t.w.scene().createObject("Toggle")->addComponent<engine::Toggle>();
    // Starts opposite to the stored 0, so the check below proves that loading really moved this
    // toggle.
    toggles[0]->setIsOnWithoutNotify(true);
    pente->togglePente = toggles[0], pente->toggleManual = toggles[1], pente->toggleFreioMotor = toggles[2];
    host->setActive(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The setInt above stayed in memory, so a file here could only come from the component saving
    // while it loads.
    EXPECT_FALSE(std::filesystem::exists(t.store->file())) << "loading writes nothing";
    EXPECT_FALSE(t.store->hasKey("manual"));
    // Unlike setIsOnWithoutNotify, this raises the change event, and that is what triggers the
    // save.
    toggles[1]->setIsOn(true);
    EXPECT_TRUE(pente->manual);
    // A second store reads the file itself, and the -1 default tells a missing key from a stored
    // 0.
    engine::SettingsStore reread(t.store->file());
    EXPECT_EQ(reread.getInt("penteAtivo", -1), 0);
    EXPECT_EQ(reread.getInt("manual", -1), 1);
    EXPECT_EQ(reread.getInt("freioMotorAtivo", -1), 1);
}

// The particles sit under a switched-off pipe, so a search limited to active objects would miss
// them. playOnAwake is off, which leaves the engine state as the only reason for them to play.
TEST(PenteNaTurbina, SmokeOnAnInactiveDescendantFollowsTheEngine) {
    Whistle t;
    GameObject* pipe = t.w.scene().createObject("Escapamento", t.truck);
    pipe->setActive(false);
    GameObject* smoke = t.w.scene().createObject("ExhaustSmokeSemi", pipe);
    auto* particles = smoke->addComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    Scripted s;
    s.engineRunning = true;
    t.set(s);
    t.w.runFrames(1);
    EXPECT_TRUE(particles->isPlaying());
    s.engineRunning = false;
    t.set(s);
    t.w.runFrames(1);
    EXPECT_FALSE(particles->isPlaying());
}

// The toggle is set without an event and the colour still follows, so the component reads the
// toggle in the frame and does not wait for a notification.
TEST(PenteNaTurbina, IndicatorIsGreenWhileTheEngineBrakeToggleIsOn) {
    Whistle t;
    auto* toggle = t.w.scene().createObject("Toggle")->addComponent<engine::Toggle>();
    auto* image = t.w.scene().createObject("Indicador")->addComponent<engine::Image>();
    t.pente->toggleFreioMotor = toggle;
    t.pente->freioMotorImage = image;
    toggle->setIsOnWithoutNotify(true);
    t.w.runFrames(1);
    EXPECT_EQ(image->color, engine::Color(0, 1, 0, 1));
    toggle->setIsOnWithoutNotify(false);
    t.w.runFrames(1);
    EXPECT_EQ(image->color, engine::Color(1, 1, 1, 1));
}

// The state set here would normally engage the brake and start the smoke. A missing whistle clip
// stops those too, not just the whistle.
TEST(PenteNaTurbina, WithoutAWhistleClipNothingWorks) {
    Whistle t(false);
    GameObject* smoke = t.w.scene().createObject("ExhaustSmokeSemi", t.truck);
    auto* particles = smoke->addComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    Scripted s;
    s.engineRunning = true, s.rpm = 1800, s.gearIndex = 3, s.speed = 25;
    t.set(s);
    t.w.runFrames(3);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FLOAT_EQ(t.vc->input().brake(), 0);
    EXPECT_EQ(t.whistles(), 0);
}

// All references are left null, the vehicle included; getting through three frames without a crash
// is the whole check.
TEST(PenteNaTurbina, NothingSetAtAllIsQuiet) {
    TestWorld w;
    w.scene().createObject("PenteNaTurbina")->addComponent<game::PenteNaTurbina>();
    w.runFrames(3);
    SUCCEED();
}
