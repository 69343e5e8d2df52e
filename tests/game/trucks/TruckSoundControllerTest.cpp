// The engine sound controller following the whistle's truck.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/TruckSoundController.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using Scripted = engine::VehicleController::ScriptedState;
using testing_support::TestWorld;

namespace {

// Wires a truck, a PenteNaTurbina and a sound controller around a silent audio device that records
// what was played. The controller gets its vehicle only by way of pente, so a test scripts vc,
// steps frames, then reads the three sources or the record.
struct EngineSound {
    TestWorld w{0.05f};
    engine::SilentAudioDevice* device;
    GameObject* truck;
    engine::VehicleController* vc;
    game::PenteNaTurbina* pente;
    game::TruckSoundController* c;
    EngineSound() {
        auto silent = std::make_unique<engine::SilentAudioDevice>(w.engine());
        // The raw pointer is taken before the move, because the engine owns the device from the
        // next line on.
        device = silent.get();
        w.engine().setService<engine::AudioDevice>(std::move(silent));
        truck = w.scene().createObject("Caminhao");
        truck->addComponent<engine::Rigidbody>()->setKinematic(true);
        vc = truck->addComponent<engine::VehicleController>();
        vc->setScripted({});
        pente = w.scene().createObject("PenteNaTurbina")->addComponent<game::PenteNaTurbina>();
        pente->vehicle = vc;
        GameObject* host = w.scene().createObject("TruckSoundController");
        c = host->addComponent<game::TruckSoundController>();
        c->pente = pente;
        c->ignitionSound = source(host, "Ignition", false);
        c->engineIdleSound = source(host, "Idle", true);
        c->engineDriveSound = source(host, "Drive", true);
    }
    engine::AudioSource* source(GameObject* host, const std::string& name, bool loop) {
        auto* s = w.scene().createObject(name, host)->addComponent<engine::AudioSource>();
        // 80000 samples at 8000 per second make 10 s of silence, longer than these tests run, so a
        // clip does not stop merely by reaching its end.
        s->setClip(std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<int16_t>(80000, 0)));
        s->setLoop(loop);
        return s;
    }
    // Replaces the whole scripted state and steps one frame, so the caller's checks see the result
    // of exactly one update.
    void run(bool on, float rpm) {
        Scripted s;
        s.engineRunning = on;
        s.rpm = rpm;
        vc->setScripted(s);
        w.runFrames(1);
    }
    // Counts over the device's whole record, leaving one-shots out. The count never goes back on a
    // stop, so a restart shows as 1 becoming 2.
    int plays(const std::string& clip) const {
        return int(std::count_if(device->played().begin(), device->played().end(),
                                 [&](const auto& r) { return r.clip == clip && !r.oneShot; }));
    }
};

}  // namespace

TEST(TruckSoundController, VolumesAndPitchFollowTheRpm) {
    // The expected values run in a straight line up to 5200 rpm and then hold. Halfway, at 2600,
    // idle has dropped from 0.5 to 0.25, drive has risen from 0.2 to 0.6 and pitch from 0.9 to
    // 1.45.
    const struct {
        float rpm, idle, drive, pitch;
    } rows[] = {{0, 0.5f, 0.2f, 0.9f}, {2600, 0.25f, 0.6f, 1.45f}, {5200, 0, 1, 2}, {8000, 0, 1, 2}};
    for (const auto& r : rows) {
        EngineSound t;
        t.run(true, r.rpm);
        EXPECT_NEAR(t.c->engineIdleSound->volume(), r.idle, 1e-5f) << r.rpm;
        EXPECT_NEAR(t.c->engineDriveSound->volume(), r.drive, 1e-5f) << r.rpm;
        EXPECT_NEAR(t.c->engineDriveSound->pitch(), r.pitch, 1e-5f) << r.rpm;
    }
}

TEST(TruckSoundController, PlaysAndStopsOnTheEdgesOnly) {
    EngineSound t;
    t.w.runFrames(2);
    EXPECT_FALSE(t.c->engineIdleSound->isPlaying());
    // Five running frames at 1000 to 3000 rpm: the changing rpm must not start the clips again.
    for (int i = 0; i < 5; ++i) t.run(true, 1000 + 500 * i);
    EXPECT_EQ(t.plays("Ignition"), 1);
    EXPECT_EQ(t.plays("Idle"), 1);
    EXPECT_EQ(t.plays("Drive"), 1);
    EXPECT_TRUE(t.c->engineDriveSound->isPlaying());
    t.run(false, 0);
    EXPECT_FALSE(t.c->engineIdleSound->isPlaying());
    EXPECT_FALSE(t.c->engineDriveSound->isPlaying());
    // The flag has to fall with the engine, or the next start would not count as an edge.
    EXPECT_FALSE(t.c->wasEngineOn);
    t.run(true, 900);
    EXPECT_EQ(t.plays("Drive"), 2) << "started again on the next start";
}

TEST(TruckSoundController, StopsWhenTheTruckGoesWithItsEngineRunning) {
    EngineSound t;
    t.run(true, 1500);
    ASSERT_TRUE(t.c->engineDriveSound->isPlaying());
    t.w.scene().destroy(t.truck);
    // No engine-off state is ever scripted here; the controller has to notice the missing vehicle
    // by itself during these frames.
    t.w.runFrames(2);
    EXPECT_FALSE(t.c->vehicle);
    EXPECT_FALSE(t.c->engineIdleSound->isPlaying());
    EXPECT_FALSE(t.c->engineDriveSound->isPlaying());
    EXPECT_FALSE(t.c->wasEngineOn);
}
