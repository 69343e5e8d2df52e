/*
 * Moves a character through a test level with held keys and checks where it ends up. Tests spawn
 * it in a lane of the level, hold keys, run frames and then read the position, speed or grounded
 * flag. Held keys stay down until they are released with false, so later steps of a test build on
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "tests/common/TestWorld.h"
#include "tests/common/CharacterFixture.h"

using namespace engine;
using namespace character_test;
using testing_support::TestWorld;

namespace {

// Runs `seconds` and returns the distance covered in the horizontal plane.
float walked(TestWorld& w, GameObject& g, double seconds) {
    // Start and end only: the straight distance between them, not the length of the path. The keys
    // must already be held, and any acceleration in this time lowers the result.
    Vec3 a = g.transform().position();
    w.runFor(seconds);
    Vec3 d = g.transform().position() - a;
    d.y = 0;
    return d.length();
}

}  // namespace

TEST(CharacterController, WalksAndRunsAtTheSetSpeedsAfterItsAcceleration) {
    for (bool run : {false, true}) {
        SCOPED_TRACE(run ? "run" : "walk");
        TestWorld w;
        buildLevel(w.scene());
        // 20 to the side of the ledge's lane, where nothing on the floor gets in the way.
        Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
        c.controller->walkSpeed = 2;
        c.controller->runSpeed = 5;
        c.controller->acceleration = 10;
        hold(w.engine(), {Key::W});
        if (run) hold(w.engine(), {Key::LeftShift});
        // Half the acceleration time: on its way up.
        w.runFor(run ? 0.25 : 0.1);
        // At 10 m/s² walking speed takes 0.2 s and running speed 0.5 s. Half of that gives 1.0 and
        // 2.5 m/s, and the next 0.5 s is enough to finish either.
        EXPECT_NEAR(c.controller->speed(), run ? 2.5f : 1.0f, 0.1f);
        w.runFor(0.5);
        const float speed = run ? 5.0f : 2.0f;
        EXPECT_NEAR(walked(w, *c.object, 1.0), speed, 0.03f);
        EXPECT_TRUE(c.controller->grounded());
        // In world axes with no camera reference: W is +Z.
        EXPECT_NEAR(c.object->transform().position().x, Lanes::ledge + 20, 1e-3f);
        EXPECT_NEAR(c.object->transform().position().y, 0, 0.03f);
    }
}

TEST(CharacterController, StopsAtTheWallAndSlidesAlongItAtAnAngle) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::wall - 1, 0, 0});
    hold(w.engine(), {Key::W, Key::LeftShift});
    w.runFor(3);
    const float radius = c.controller->capsule()->radius();
    Vec3 p = c.object->transform().position();
    EXPECT_LT(p.z, kWallFace - radius);
    // Touching is not allowed, but the gap may be at most 5 cm, so stopping far too early fails as
    // well.
    EXPECT_GT(p.z, kWallFace - radius - 0.05f);
    EXPECT_NEAR(p.x, Lanes::wall - 1, 1e-3f);
    // Half right: along the wall at the speed's share along it.
    hold(w.engine(), {Key::D});
    const float x0 = p.x;
    w.runFor(0.5);
    p = c.object->transform().position();
    EXPECT_LT(p.z, kWallFace - radius);
    // W and D together point 45 degrees into the wall, so 0.7071 of the speed runs along it. The
    // factor 0.8 leaves room for the change of direction: at 5 m/s, 1.77 m would be ideal and 1.41
    // m is enough.
    EXPECT_GT(p.x - x0, 0.5f * c.controller->runSpeed * std::sqrt(0.5f) * 0.8f);
}

TEST(CharacterController, ClimbsWhatItMayAndStopsAtTheRest) {
    // minTopY counts only for rows that climb; the others must stay on the floor.
    struct Row {
        const char* name;
        float lane;
        bool climbs;
        float minTopY;
    };
    for (const Row& row : {Row{"low step", Lanes::lowStep, true, kLowStep - 0.02f},
                           Row{"high step", Lanes::highStep, false, 0},
                           Row{"gentle slope", Lanes::gentle, true, 1.0f},
                           Row{"steep slope", Lanes::steep, false, 0}}) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        buildLevel(w.scene());
        Character c = spawnCharacter(w.scene(), {row.lane, 0, 2});
        hold(w.engine(), {Key::W});
        w.runFor(4);
        const Vec3 p = c.object->transform().position();
        if (row.climbs) {
            EXPECT_GT(p.y, row.minTopY);
            // Past the front of the obstacle, so the height was gained on top of it and not by
            // hopping in front.
            EXPECT_GT(p.z, kWallFace + 0.5f);
            EXPECT_TRUE(c.controller->grounded());
        } else {
            EXPECT_LT(p.y, 0.03f);
            EXPECT_LT(p.z, kWallFace);
            // A blocked character must not slip sideways along the obstacle either.
            EXPECT_NEAR(p.x, row.lane, 0.01f);
        }
    }
}

TEST(CharacterController, FallsOffTheLedgeAndLandsWithTheGroundedFlagFollowing) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::ledge, kLedgeHeight, 3});
    w.runFor(0.2);
    ASSERT_TRUE(c.controller->grounded());
    EXPECT_NEAR(c.object->transform().position().y, kLedgeHeight, 0.03f);
    hold(w.engine(), {Key::W});
    // Remembers that the character was seen in the air and half a metre down. Without it the wait
    // would end at once, since the character is still grounded on the ledge.
    bool sawFall = false;
    ASSERT_TRUE(w.runUntil([&] {
        sawFall = sawFall || (!c.controller->grounded() && c.object->transform().position().y < kLedgeHeight - 0.5f);
        return sawFall && c.controller->grounded();
    }, 5));
    EXPECT_NEAR(c.object->transform().position().y, 0, 0.03f);
    EXPECT_GT(c.object->transform().position().z, 5);
}

TEST(CharacterController, AJumpReachesTheSetHeight) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    c.controller->jumpHeight = 1.2f;
    // Lets it settle first, so the height is measured from where it really stands.
    w.runFor(0.2);
    const float ground = c.object->transform().position().y;
    hold(w.engine(), {Key::Space});
    w.runFrames(1);
    // Released after one frame, so the wait below sees a single jump and ends at its landing.
    hold(w.engine(), {Key::Space}, false);
    float top = ground;
    bool landed = w.runUntil([&] {
        // The top is only sampled when the condition is checked, so the true peak can fall between
        // two samples. The 2 cm of tolerance cover that.
        top = std::max(top, c.object->transform().position().y);
        return c.controller->grounded();
    }, 3);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(top - ground, 1.2f, 0.02f);
}

TEST(CharacterController, MovesRelativeToTheCameraHeading) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    GameObject* cam = w.scene().createObject("Main Camera");
    cam->transform().setRotation(Quat::euler(20, 90, 0));  // looking along +X, tilted down
    c.controller->mainCamera = cam;
    hold(w.engine(), {Key::W});
    w.runFor(1);
    Vec3 p = c.object->transform().position();
    EXPECT_GT(p.x - (Lanes::ledge + 20), 1);
    // The camera's tilt must not matter: only its heading steers, so W leads along +X with no
    // drift in z.
    EXPECT_NEAR(p.z, -20, 0.01f);
    // The character faces where it goes.
    EXPECT_NEAR(math::deltaAngle(c.object->transform().eulerAngles().y, 90), 0, 1);
    // Facing -X, the camera's left is -Z.
    hold(w.engine(), {Key::W}, false);
    hold(w.engine(), {Key::A});
    cam->transform().setRotation(Quat::euler(0, 270, 0));
    const float z0 = c.object->transform().position().z;
    w.runFor(1);
    EXPECT_LT(c.object->transform().position().z - z0, -1);
}

TEST(CharacterController, StandsStillOnABumpyGroundMesh) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* ground = s.createObject("Mapa");
    ground->addComponent<MeshFilter>(physics_test::gridMesh(40, 0.15f));
    ground->addComponent<MeshCollider>();
    Character c = spawnCharacter(s, {0.3f, 0.5f, 0.7f});
    // Spawned half a metre up, it needs this time to fall and come to rest.
    w.runFor(1);
    ASSERT_TRUE(c.controller->grounded());
    const Vec3 rest = c.object->transform().position();
    w.runFor(10);
    // Ten seconds without a key may not add up to even a millimetre, so tiny slides on the uneven
    // triangles would show.
    EXPECT_LT((c.object->transform().position() - rest).length(), 1e-3f);
    EXPECT_TRUE(c.controller->grounded());
}

TEST(CharacterController, ADisabledControllerOrColliderNeitherMovesNorFalls) {
    for (bool controllerOff : {true, false}) {
        SCOPED_TRACE(controllerOff ? "controller off" : "collider off");
        TestWorld w;
        buildLevel(w.scene());
        // Three metres up and with W held below, so both gravity and walking would change the
        // position if either still ran.
        Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 3, -20});
        w.runFrames(1);
        if (controllerOff)
            c.controller->setEnabled(false);
        else
            c.controller->capsule()->setEnabled(false);
        const Vec3 at = c.object->transform().position();
        hold(w.engine(), {Key::W});
        w.runFor(1);
        // Compared exactly, as nothing may write the position at all in this time.
        EXPECT_EQ(c.object->transform().position(), at);
        // Switched back on, it falls and walks again.
        if (controllerOff)
            c.controller->setEnabled(true);
        else
            c.controller->capsule()->setEnabled(true);
        // W has been held all along. At 9.81 m/s² a fall of 3 m takes about 0.78 s, which leaves
        // time to walk on.
        w.runFor(1.5);
        EXPECT_NEAR(c.object->transform().position().y, 0, 0.03f);
        EXPECT_GT(c.object->transform().position().z, -19);
    }
}

TEST(CharacterController, SettingThePoseTeleports) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::wall - 1, 0, 0});
    hold(w.engine(), {Key::W});
    w.runFor(0.5);
    // To the other side of the wall, in the air: no sweep through the wall, the fall starts there from rest.
    c.object->transform().setPosition({Lanes::wall - 1, 1, kWallFace + 3});
    w.runFrames(1);
    Vec3 p = c.object->transform().position();
    // W is still down, so it has already moved on from the new place. A sweep from the old
    // position would have stopped it at the wall.
    EXPECT_GT(p.z, kWallFace + 3);
    // From rest it hardly drops in one frame, so it must still be close to the height of 1 it was
    // set to.
    EXPECT_GT(p.y, 0.9f);
    w.runFor(1);
    EXPECT_NEAR(c.object->transform().position().y, 0, 0.03f);
    EXPECT_TRUE(c.controller->grounded());
}

TEST(CharacterController, PushesItselfOutOfWhatItWasPlacedInside) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, -0.15f, -20});  // feet sunk into the floor
    // No key is held, so the way out has to come from the controller itself, within three frames.
    w.runFrames(3);
    EXPECT_NEAR(c.object->transform().position().y, 0, 0.03f);
    EXPECT_TRUE(c.controller->grounded());
}

TEST(CharacterController, WalksAtItsSpeedUnderATurnedParent) {
    TestWorld w;
    buildLevel(w.scene());
    GameObject* parent = w.scene().createObject("Pai");
    // Moved and turned by odd amounts, so local and world coordinates differ on every axis and
    // mixing them up would show.
    parent->transform().setPosition({Lanes::ledge + 20.3f, 0.1f, -20.7f});
    parent->transform().setRotation(Quat::euler(0, 33, 0));
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    c.object->setParent(parent, true);
    hold(w.engine(), {Key::W});
    w.runFor(0.5);
    // walked() measures in world space, so the parent's turn must not change the speed. The half
    // second before it covers the acceleration.
    EXPECT_NEAR(walked(w, *c.object, 1.0), c.controller->walkSpeed, 0.03f);
}
