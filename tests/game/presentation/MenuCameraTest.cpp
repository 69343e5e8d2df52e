/*
 * Checks two menu cameras: one that jumps between poses behind a fading overlay, and one that
 * orbits a target by drags or on its own. A cycle of the tour fades the overlay in, jumps, holds
 * for 2 s and fades out, so its tests count frames. The orbit is driven by touches and its yaw and
 * pitch are read back. Each camera has its own fixture, with steps of 1/60 s for the tour and 1/50
 * s for the orbit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/MenuCameraOrbit.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Three poses 10 m apart along x, and one overlay image of a known colour, at 60 frames per second.
struct Tour {
    testing_support::TestWorld w{1.0f / 60.0f};
    game::MenuCamera* tour = nullptr;
    engine::Image* overlay = nullptr;
    explicit Tour(int poses = 3) {
        w.load([&](engine::Scene& scene) {
            GameObject* cam = scene.createObject("MenuCamera");
            // Kept inactive while the poses and the overlay are added, so the tour cannot start on
            // empty lists. begin() sets it going.
            cam->setActive(false);
            tour = cam->addComponent<game::MenuCamera>();
            for (int i = 0; i < poses; ++i) {
                GameObject* pose = scene.createObject("Pose" + std::to_string(i));
                // The poses lie at x = 10, 20 and 30 and none at 0, so an x of 0 means that no
                // jump has happened yet.
                pose->transform().setPosition({10.0f * float(i + 1), 0, 0});
                tour->checkpoints.push_back(pose);
            }
            overlay = scene.createObject("Overlay")->addComponent<engine::Image>();
            overlay->color = engine::Color(0.2f, 0.4f, 0.6f, 0);
            tour->fadeImage.push_back(overlay);
        });
    }
    void begin() { tour->gameObject().setActive(true); }
    float x() const { return tour->transform().position().x; }
};

}  // namespace

TEST(MenuCamera, VisitsThePosesInOrderAndRoundAgain) {
    Tour t;
    t.begin();
    std::vector<float> visited;
    // The fourth jump comes after about 0.7 + 3 × 3.3 s, under 11 s. The limit of 14 s ends the
    // loop if the tour gets stuck.
    for (int frame = 0; frame < 60 * 14 && visited.size() < 4; ++frame) {
        t.w.runFrames(1);
        // A position is noted only when it differs from the last one, which gives one entry for
        // each jump however long the pose is held.
        if (visited.empty() ? t.x() != 0 : t.x() != visited.back()) visited.push_back(t.x());
    }
    EXPECT_EQ(visited, (std::vector<float>{10, 20, 30, 10}));
}

TEST(MenuCamera, AFadeAndACycleLastTheirFramesAndTheColourStays) {
    Tour t;
    t.begin();
    // 1.5 per second at 60 frames: 40 steps of 0.025 reach alpha 1, and the jump follows in the next frame.
    auto framesUntil = [&](float x) {
        // Gives up after 1000 frames, so a tour that stops fails the checks instead of hanging the
        // test.
        int n = 0;
        while (t.x() != x && n < 1000) {
            t.w.runFrames(1);
            ++n;
        }
        return n;
    };
    float halfway = 0;
    for (int i = 0; i < 19; ++i) t.w.runFrames(1);
    halfway = t.overlay->color.a;
    // 19 steps of 0.025 make 0.475, within the tolerance round one half.
    EXPECT_NEAR(halfway, 0.5f, 0.03f);
    const int fadeIn = 19 + framesUntil(10);
    EXPECT_GE(fadeIn, 39);
    EXPECT_LE(fadeIn, 42);  // the steps add up in floats
    EXPECT_EQ(t.overlay->color.a, 1.0f);
    EXPECT_FLOAT_EQ(t.overlay->color.r, 0.2f);
    EXPECT_FLOAT_EQ(t.overlay->color.b, 0.6f);
    // Two fades and the 2 s hold: about 3.3 s a cycle.
    const int cycle = framesUntil(20);
    // 40 frames of fade out, 40 of fade in and 120 of hold make 200. The range leaves room for
    // float sums and the frames between steps.
    EXPECT_GE(cycle, 198);
    EXPECT_LE(cycle, 203);
    EXPECT_EQ(framesUntil(30), cycle);
}

TEST(MenuCamera, DisablingMidFadeFreezesTheAlphaAndEnablingStartsAtTheStoredPose) {
    Tour t;
    t.begin();
    // 40 frames of fade in, 120 of hold and 20 of the 40 of fade out leave the alpha near one
    // half.
    t.w.runFrames(40 + 120 + 20);  // into the first fade out
    const float half = t.overlay->color.a;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    t.tour->setEnabled(false);
    t.w.runFrames(120);
    EXPECT_EQ(t.overlay->color.a, half);
    // The index moves on only after the fade out, so it still names the pose being shown.
    EXPECT_EQ(t.tour->checkpointAtual, 0);
    t.tour->checkpointAtual = 2;
    t.tour->setEnabled(true);
    // A new cycle: it fades in from 0 first, then jumps to the stored pose.
    EXPECT_LT(t.overlay->color.a, 0.05f);
    // 38 steps reach 0.95, so the old pose must still be in place. The three frames after that
    // pass the 40 steps and the jump.
    t.w.runFrames(38);
    EXPECT_EQ(t.x(), 10);
    t.w.runFrames(3);
    EXPECT_EQ(t.x(), 30);
}

TEST(MenuCamera, NoPosesEndsTheTourWithAWarning) {
    Tour t(0);
    t.begin();
    // 240 frames are longer than a whole cycle, so an overlay still at alpha 0 shows that the tour
    // ended before any fade.
    t.w.runFrames(240);
    EXPECT_TRUE(t.w.log().contains("MenuCamera: no checkpoints"));
    EXPECT_EQ(t.tour->runningSequences(), 0);
    EXPECT_EQ(t.overlay->color.a, 0);
}

TEST(MenuCamera, DesativadoEndsTheTourAtTheStartOfTheNextCycle) {
    Tour t;
    t.begin();
    t.w.runFrames(60);
    // Set at frame 60, during the first hold. The running cycle still finishes and moves the index
    // on to 1, but the jump to the second pose never comes.
    t.tour->desativado = true;
    t.w.runFrames(400);
    EXPECT_EQ(t.x(), 10);
    EXPECT_EQ(t.tour->checkpointAtual, 1);
    EXPECT_EQ(t.tour->runningSequences(), 0);
}

namespace {

struct Orbit {
    testing_support::TestWorld w{1.0f / 50.0f};
    game::MenuCameraOrbit* orbit = nullptr;
    GameObject* target = nullptr;
    Orbit() {
        w.load([&](engine::Scene& scene) {
            target = scene.createObject("Vitrine");
            target->transform().setPosition({3, 1, -2});
            orbit = scene.createObject("OrbitCamera")->addComponent<game::MenuCameraOrbit>();
            orbit->target = target;
        });
        w.runFrames(1);
    }
    engine::Input& in() { return w.engine().input(); }
    void drag(Vec2 from, Vec2 to) {
        in().touchDown(0, from);
        w.runFrames(1);
        in().touchMove(0, to);
        w.runFrames(1);
        in().touchUp(0, to);
        w.runFrames(1);
    }
};

}  // namespace

TEST(MenuCameraOrbit, DragsTurnByAFifthOfADegreePerPixelHalvedAndKeepThePitchInItsBounds) {
    // A drag starts from yaw 0 and pitch 30. Moving up 400 px asks for 30 - 40 = -10 and is held
    // at 10, and moving down 600 px asks for 30 + 60 = 90 and is held at 60.
    struct Case {
        Vec2 move;
        float yaw, pitch;
    } cases[] = {
        {{100, 0}, 10, 30},     // right: yaw 100 × 0.2 × 0.5
        {{-40, 0}, -4, 30},     // left
        {{0, 100}, 0, 20},      // up lowers the pitch
        {{0, 400}, 0, 10},      // but never below 10
        {{0, -100}, 0, 40},     // down raises it
        {{0, -600}, 0, 60},     // to at most 60
        {{30, -50}, 3, 35},
    };
    for (const Case& c : cases) {
        Orbit o;
        o.drag({400, 300}, Vec2{400, 300} + c.move);
        EXPECT_NEAR(o.orbit->currentX, c.yaw, 1e-4f) << c.move.x << "," << c.move.y;
        EXPECT_NEAR(o.orbit->currentY, c.pitch, 1e-4f) << c.move.x << "," << c.move.y;
    }
}

TEST(MenuCameraOrbit, StaysStillThreeSecondsAfterADragThenTurnsTenDegreesASecond) {
    Orbit o;
    o.drag({100, 100}, {150, 100});
    const float yaw = o.orbit->currentX;
    o.w.runFrames(149);  // 3 s less one frame since the touch ended
    EXPECT_FLOAT_EQ(o.orbit->currentX, yaw);
    o.w.runFrames(51);
    // The first of these 51 frames completes the 3 s and already turns, so all of them count: 10 ×
    // 0.02 × 51 = 10.2 degrees.
    EXPECT_NEAR(o.orbit->currentX, yaw + 10 * 0.02f * 51, 1e-3f);
    // Placed at the target plus the orbit rotation applied to (0, 0, -6), looking at it.
    const Vec3 to = o.target->transform().position();
    EXPECT_NEAR((o.orbit->transform().position() - to).length(), 6, 1e-3f);
    const Vec3 look = o.orbit->transform().forward();
    EXPECT_NEAR(engine::dot(look, (to - o.orbit->transform().position()).normalized()), 1, 1e-4f);
}

TEST(MenuCameraOrbit, ASecondFingerKeepsADragADrag) {
    Orbit o;
    const float idle = o.orbit->timeSinceLastInteraction;
    o.in().touchDown(0, {100, 100});
    o.w.runFrames(1);
    o.in().touchDown(1, {300, 100});
    o.w.runFrames(200);  // 4 s with two fingers
    EXPECT_TRUE(o.orbit->isDragging);
    EXPECT_EQ(o.orbit->currentX, 0);
    // The idle time neither grows nor restarts during the drag, so 4 s of holding still cannot set
    // off the automatic turn.
    EXPECT_EQ(o.orbit->timeSinceLastInteraction, idle);
    o.in().touchUp(1, {300, 100});
    o.w.runFrames(1);
    // The drag still belongs to finger 0 after the other has lifted: 20 px × 0.2 × 0.5 = 2
    // degrees.
    o.in().touchMove(0, {120, 100});
    o.w.runFrames(1);
    EXPECT_NEAR(o.orbit->currentX, 2, 1e-4f);
}
