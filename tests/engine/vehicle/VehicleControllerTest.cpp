/*
 * Tests the vehicle controller as a whole: how it collects its subsystems, switches their detail
 * by camera distance, reports pinned values, and drives the same path twice. Two tests go down to
 * the wheels, one for being carried and teleported, one for slip and the smoke it makes. The tests
 * set the input or state, run the world for some frames, and read the result through the
 * controller. Several first make sure that the effect they want to see vanish was really there.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

TEST(VehicleController, InitializeTwiceCollectsOnceRaisesTwiceAndRunsOneLevelOfDetailCheck) {
    TestWorld w(kStep);
    ground(w.scene());
    auto spots = fourWheels();
    GameObject* truck = model(w.scene(), "Caminhao", spots, {0, 0.3f, 0});
    VehicleController* vc = setUp(*truck, truckPreset(6000, 140000), spots);
    std::vector<std::string> journal;
    // Both callbacks record the state at the moment they are called. The count of 8 shows that the
    // subsystems are collected before the event is raised, and "on" that they are enabled before
    // the second one.
    vc->vehicleInitialized.add([&] { journal.push_back("initialised:" + std::to_string(vc->subsystemCount())); });
    vc->vehicleEnabled.add([&] { journal.push_back(std::string("enabled:") + (vc->steering().enabled() ? "on" : "off")); });
    EXPECT_EQ(vc->subsystemCount(), 0);
    EXPECT_FALSE(vc->reverseBeepEnabled());
    vc->initialize();  // as rigging does
    // A copy of the list, not a reference, so that the comparison after the second initialize()
    // shows that the very same objects are still in use.
    const std::vector<VehicleSubsystem*> first = vc->subsystems();
    ASSERT_EQ(first.size(), 8u);
    // The order is part of what is tested: the list must come back in exactly this sequence.
    const VehicleSubsystemKind order[] = {VehicleSubsystemKind::Input,       VehicleSubsystemKind::Sound,
                                          VehicleSubsystemKind::ModuleManager, VehicleSubsystemKind::Steering,
                                          VehicleSubsystemKind::Powertrain,  VehicleSubsystemKind::Effects,
                                          VehicleSubsystemKind::Brakes,      VehicleSubsystemKind::GroundDetection};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(first[i]->kind(), order[i]);
        EXPECT_EQ(first[i]->controller(), vc);
    }
    w.runFrames(1);  // the controller's own start calls it again
    EXPECT_EQ(journal, (std::vector<std::string>{"initialised:8", "enabled:on", "initialised:8", "enabled:on"}));
    EXPECT_EQ(vc->subsystems(), first);
    EXPECT_TRUE(vc->initialized());
    EXPECT_TRUE(vc->reverseBeepEnabled());
    // Counted from after the second initialize(). Over 3 s one running check adds about 3; a
    // second one started by the repeated call would add about 6 and fall outside the margin of 1.
    int checks = vc->levelOfDetailChecks();
    w.runFor(3.0);
    EXPECT_NEAR(vc->levelOfDetailChecks() - checks, 3, 1) << "one check a second, not two";
}

TEST(VehicleController, LevelOfDetailFollowsTheDistanceToTheActiveCamera) {
    TestWorld w(kStep);
    ground(w.scene());
    auto spots = fourWheels();
    GameObject* truck = model(w.scene(), "Caminhao", spots, {0, 0.3f, 0});
    VehiclePreset p = truckPreset(6000, 140000);
    // Two distances make three levels: below 50 m is level 0, between them level 1, beyond 150 m
    // level 2. Hence levelStates below has three entries, and just the last differs from the
    // defaults by switching the effects off at detail 2.
    p.lodDistances = {50, 150};
    VehicleLevelStates far;
    far[int(VehicleSubsystemKind::Effects)] = {false, 2};
    p.levelStates = {VehicleLevelStates{}, VehicleLevelStates{}, far};
    VehicleController* vc = setUp(*truck, p, spots);
    GameObject* cam = w.scene().createObject("Camera");
    cam->addComponent<Camera>();
    struct Row {
        float distance;
        int level;
        bool effects;
    };
    // The last row comes back from 400 m to 20 m, so the effects must also be switched on again
    // and return to detail 0.
    for (const Row& row : {Row{10, 0, true}, Row{100, 1, true}, Row{400, 2, false}, Row{20, 0, true}}) {
        cam->transform().setPosition({0, 0, row.distance});
        // The level is checked about once a second, so 1.1 s leaves time for a check after the
        // camera has moved.
        w.runFor(1.1);
        EXPECT_EQ(vc->levelOfDetail(), row.level) << row.distance;
        EXPECT_EQ(vc->effects().enabled(), row.effects) << row.distance;
        EXPECT_EQ(vc->effects().detailLevel(), row.effects ? 0 : 2);
    }
}

TEST(VehicleController, ScriptedModeReportsThePinnedValuesWithoutSimulating) {
    Road r(6000, 80);
    VehicleController::ScriptedState pinned;
    pinned.engineRunning = true;
    pinned.ignition = true;
    pinned.rpm = 1800;
    pinned.powerKw = -12;
    // Index and name are pinned separately and must be reported just as given, without looking the
    // name up in the gearbox.
    pinned.gearIndex = 4;
    pinned.gearName = "3";
    pinned.speed = 9.5f;
    r.vc->setScripted(pinned);
    r.vc->input().setThrottle(1);
    r.vc->input().setBrake(0.2f);
    Vec3 at = r.truck->transform().position();
    r.w.runFor(3.0);
    EXPECT_TRUE(r.vc->engineRunning());
    EXPECT_TRUE(r.vc->ignition());
    EXPECT_FLOAT_EQ(r.vc->engineRpm(), 1800);
    EXPECT_FLOAT_EQ(r.vc->enginePowerKw(), -12);
    EXPECT_EQ(r.vc->gearIndex(), 4);
    EXPECT_EQ(r.vc->gearName(), "3");
    EXPECT_FLOAT_EQ(r.vc->speed(), 9.5f);
    // Input is still taken in scripted mode: the vertical value is throttle minus brake, 1 - 0.2 =
    // 0.8.
    EXPECT_FLOAT_EQ(r.vc->input().vertical(), 0.8f);
    EXPECT_LT(distance(r.truck->transform().position(), at), 0.01f) << "nothing simulated: the truck stands";
    r.vc->clearScripted();
    // No frame runs after clearScripted(), so the real state must show at once. It is still
    // neutral and standing, as nothing was simulated meanwhile.
    EXPECT_EQ(r.vc->gearName(), "N");
    EXPECT_LT(r.vc->speed(), 0.05f);
}

TEST(WheelController, TeleportAndKinematicBodiesCarryNoCompressionSpinOrDriveOver) {
    Road r(6000, 380);
    r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
    r.vc->input().setThrottle(1);
    r.w.runFor(4.0);
    Rigidbody* rb = r.vc->body();
    WheelController* rear = r.vc->wheelGroups()[2].wheels[0].get();
    // The wheel must really be turning here, or the zeros expected below would prove nothing.
    ASSERT_GT(std::fabs(rear->rpm()), 10.0f);
    // The tow: lift the truck kinematic, carry it elsewhere, put it down.
    rb->setKinematic(true);
    r.w.runFrames(1);
    EXPECT_FLOAT_EQ(rear->rpm(), 0);
    // Carries the truck 10 m in 20 frames by moving its transform. Worked out from the change of
    // position, the wheels would spin fast; while kinematic they must show no speed and no load.
    for (int i = 0; i < 20; ++i) {
        rb->transform().setPosition(rb->transform().position() + Vec3{0, 0, 0.5f});
        r.w.runFrames(1);
        EXPECT_FLOAT_EQ(rear->rpm(), 0);
        EXPECT_FLOAT_EQ(rear->load(), 0) << "no force while kinematic";
    }
    // Placed first, then made dynamic, then stripped of its velocity, so that no speed from being
    // carried is left when physics takes over.
    rb->teleport({30, 2.0f, 0}, Quat::identity());
    rb->setKinematic(false);
    rb->setVelocity({});
    r.vc->input().setThrottle(0);
    r.vc->input().setHandbrake(1);
    // After one frame the truck is still high above the ground, so contact or compression reported
    // now could only be left over from before.
    r.w.runFrames(1);
    for (WheelController* wc : r.vc->wheels()) {
        EXPECT_FALSE(wc->isGrounded()) << "in the air after the teleport: nothing kept from before";
        EXPECT_FLOAT_EQ(wc->compression(), 0);
    }
    // Time to fall, land and come to rest with the handbrake on. An x still within 5 cm of 30
    // shows that the landing gave no sideways kick.
    r.w.runFor(4.0);
    EXPECT_LT(rb->velocity().length(), 0.01f);
    EXPECT_NEAR(rb->position().x, 30, 0.05f);
}

TEST(VehicleController, TyreSmokePlaysWhileAWheelSlips) {
    Road r(4000, 380);
    // Low friction on every wheel together with full throttle makes the driven wheels spin.
    for (WheelController* wc : r.vc->wheels()) wc->setFriction(0.15f);
    r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
    r.vc->input().setThrottle(1);
    r.w.runFor(0.5);
    auto smoking = [&] {
        int n = 0;
        for (auto& t : r.vc->effects().tyreSmoke) n += t.smoke->isPlaying() ? 1 : 0;
        return n;
    };
    EXPECT_GT(smoking(), 0);
    // Smoke is tied to its own wheel: a wheel with grip must stay without smoke even while another
    // one slips.
    for (auto& t : r.vc->effects().tyreSmoke) EXPECT_EQ(t.smoke->isPlaying(), t.wheel->isSlipping());
    r.vc->input().setThrottle(0);
    // Grip returns and the throttle is closed, so the slip ends and the smoke has to stop with it.
    for (WheelController* wc : r.vc->wheels()) wc->setFriction(1);
    r.w.runFor(3.0);
    EXPECT_EQ(smoking(), 0);
}

TEST(VehicleController, TheSameScriptedDriveGivesTheSamePath) {
    std::vector<Vec3> paths[2];
    // Each pass builds a new world, so nothing can carry over from the first drive to the second.
    for (auto& path : paths) {
        Road r(8000, 80);
        r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
        for (int i = 0; i < 1500; ++i) {
            // The input depends on the frame number alone: throttle up to frame 899, steering from
            // 301 to 699, braking from 900 on. With no clock or random value involved, the 60
            // sampled positions must be exactly equal.
            r.vc->input().setThrottle(i < 900 ? 1.0f : 0.0f);
            r.vc->input().setSteering(i > 300 && i < 700 ? 0.6f : 0.0f);
            r.vc->input().setBrake(i >= 900 ? 0.6f : 0.0f);
            r.w.runFrames(1);
            if (i % 25 == 0) path.push_back(r.truck->transform().position());
        }
    }
    EXPECT_EQ(paths[0], paths[1]);
}
