// The vehicle test scene built in the test's own world: after its scripted drive the player's controls drive the
// truck, with each steering type, and hidden leave it on its handbrake.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "apps/game/testscenes/VehicleScene.h"
#include "apps/game/testscenes/VehicleTestDrive.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/vehicle/MobileInput.h"
#include "engine/vehicle/VehicleDevices.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct DrivenScene {
    TestWorld w;
    // Both pointers are looked up once in the constructor and stay null if the scene has no such
    // object, so a test asserts them before using the helpers below.
    VehicleTestDrive* drive = nullptr;
    MobileInput* mobile = nullptr;

    DrivenScene() {
        // The services are registered before the scene is built, so that they are already in place
        // for whatever the build creates.
        w.engine().setService<AudioDevice>(std::make_unique<SilentAudioDevice>(w.engine()));
        w.engine().setService<ContentLibrary>(std::make_unique<ContentLibrary>(testing_support::contentDir()));
        buildVehicleScene(w.scene());
        drive = w.scene().findObjectOfType<VehicleTestDrive>();
        mobile = w.scene().findObjectOfType<MobileInput>(true);
    }
    EventSystem& events() { return w.scene().system<EventSystem>(); }
    VehicleInput& truck() { return drive->truck->input(); }
    // The controls' widgets by path below their canvas.
    template <class T>
    T& widget(const std::string& path) {
        // The path is joined to the canvas name: "VehicleControls/Throttle" is looked up as
        // "VehicleControlsCanvas/VehicleControls/Throttle", while the buttons sit directly below
        // the canvas.
        GameObject* g = w.scene().find("VehicleControlsCanvas/" + path);
        EXPECT_NE(g, nullptr) << path;
        return *g->getComponent<T>();
    }
};

}  // namespace

TEST(VehicleScene, AfterTheDriveThePlayerDrivesWithEachSteeringTypeAndHiddenControlsHoldTheTruck) {
    DrivenScene s;
    ASSERT_NE(s.drive, nullptr);
    ASSERT_NE(s.mobile, nullptr);
    auto* devices = s.w.scene().findObjectOfType<VehicleDevices>();
    ASSERT_NE(devices, nullptr);
    s.w.runFor(10);
    EXPECT_EQ(devices->driven(), nullptr) << "the scripted drive has the truck";

    // These 80 seconds follow the first 10, so the scripted drive has 90 in all to finish and
    // pass. Only then do the devices report the truck as driven, which every check below depends
    // on.
    s.w.runFor(80);
    ASSERT_TRUE(s.drive->passed());
    EXPECT_EQ(devices->driven(), s.drive->truck.get());
    EXPECT_EQ(devices->mobileInput(), s.mobile);

    // The press is held while a frame runs, so that it can reach the truck's input before the
    // check. The release keeps it out of the steps that follow.
    s.events().press(s.widget<EventTrigger>("VehicleControls/Throttle"));
    s.w.runFrames(1);
    EXPECT_EQ(s.truck().throttle(), 1.0f);
    s.events().release();

    s.events().click(s.widget<Button>("ArrowSteering"));
    EXPECT_EQ(s.mobile->steeringType(), SteeringType::Arrows);
    EXPECT_FALSE(s.mobile->steeringWheel->gameObject().activeInHierarchy());
    s.events().press(s.widget<EventTrigger>("VehicleControls/RightArrow"));
    s.w.runFrames(1);
    EXPECT_EQ(s.truck().steering(), 1.0f);
    s.events().release();

    s.events().click(s.widget<Button>("TiltSteering"));
    EXPECT_FALSE(s.mobile->leftArrow->gameObject().activeInHierarchy());
    // Gravity of unit length turned 15 degrees sideways: x is about 0.259 and z about -0.966. Full
    // steering is at 30 degrees, so 15 / 30 gives 0.5, with a small tolerance for the
    // trigonometry.
    s.w.engine().input().setGravity({std::sin(15 * kDeg2Rad), 0, -std::cos(15 * kDeg2Rad)});
    s.w.runFrames(1);
    EXPECT_NEAR(s.truck().steering(), 0.5f, 1e-3f) << "15 of the 30 degrees";

    s.events().click(s.widget<Button>("WheelSteering"));
    EXPECT_TRUE(s.mobile->steeringWheel->gameObject().activeInHierarchy());
    // Gravity has not been set back, so zero steering here also shows that the tilt no longer
    // counts once the wheel is chosen.
    s.w.runFrames(1);
    EXPECT_EQ(s.truck().steering(), 0.0f);

    s.events().click(s.widget<Button>("HideControls"));
    // The key stays down to the end of the test. Hidden controls must hold the throttle at 0 in
    // spite of it, and the second click on the same button lets the same key press through as full
    // throttle.
    s.w.engine().input().setKey(Key::W, true);
    s.w.runFrames(1);
    EXPECT_EQ(s.truck().throttle(), 0.0f);
    EXPECT_EQ(s.truck().handbrake(), 1.0f);
    s.events().click(s.widget<Button>("HideControls"));
    s.w.runFrames(1);
    EXPECT_EQ(s.truck().throttle(), 1.0f) << "shown again, the keyboard drives";
}
