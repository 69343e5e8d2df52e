/*
 * Checks the animator from parameter to pose: tests build a small figure in a headless world, set
 * parameters, run a number of 1/64 s frames, then read the state's name and the arm's local
 * position. The hold clips keep the arm at a different x for each state, so that x alone tells
 * which state, or which mix of two, is showing. Other cases cover disabling, undeclared
 * parameters, sequences, copies of a template and destroyed objects.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A clip that holds "Body/Arm" at x = `x` (and turns it by `yaw` degrees) for its whole second.
std::shared_ptr<AnimationClip> holdClip(const char* name, float x, float yaw = 0) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1;
    AnimationCurve arm;
    arm.path = "Body/Arm";
    arm.positions = {{0, {x, 0, 0}}, {1, {x, 0, 0}}};
    // A single key is enough to hold the turn for the whole clip.
    arm.rotations = {{0, Quat::angleAxis(yaw, Vec3::up())}};
    c->curves.push_back(arm);
    return c;
}

// States "Idle" (arm at 0), "Walk" (arm at 2) and "Wave" (arm at 5): Idle -> Walk on "walking" with a 0.5 s
// fade, Walk -> Idle when "walking" is false, any state -> Wave at once when "speed" is above 3.
std::shared_ptr<AnimatorController> controller() {
    auto c = std::make_shared<AnimatorController>();
    // States are numbered in the order they are added, so Idle is 0, Walk 1 and Wave 2; a later
    // test adds a transition by these numbers.
    int idle = c->addState("Idle", holdClip("Idle", 0));
    int walk = c->addState("Walk", holdClip("Walk", 2, 90));
    int wave = c->addState("Wave", holdClip("Wave", 5));
    c->addBool("walking");
    c->addFloat("speed");
    c->addTransition(idle, walk, 0.5f).whenBool("walking", true);
    c->addTransition(walk, idle, 0.5f).whenBool("walking", false);
    c->addAnyStateTransition(wave, 0).whenAbove("speed", 3);
    return c;
}

struct Figure {
    GameObject* root;
    GameObject* arm;
    Animator* animator;
};

// The default argument builds a new controller for each call. The object names must spell the path
// \"Body/Arm\" below the root, because that is the path the clips key.
Figure figure(Scene& scene, std::shared_ptr<const AnimatorController> c = controller()) {
    GameObject* root = scene.createObject("Figure");
    GameObject* body = scene.createObject("Body", root);
    GameObject* arm = scene.createObject("Arm", body);
    auto* a = root->addComponent<Animator>();
    a->controller = std::move(c);
    return {root, arm, a};
}

float armX(const Figure& f) { return f.arm->transform().localPosition().x; }

}  // namespace

TEST(Animator, BoolSwitchesStateAfterItsCrossFade) {
    TestWorld w;  // 1/64 s a frame
    Figure f = figure(w.scene());
    w.runFrames(2);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(armX(f), 0);
    f.animator->setBool("walking", true);
    EXPECT_TRUE(f.animator->getBool("walking"));
    // 16 frames of 1/64 s are 0.25 s of the 0.5 s fade, so the arm is half way from 0 to 2 and has
    // turned 45 of Walk's 90 degrees. The current state stays Idle until the fade ends.
    w.runFrames(16);  // a quarter second: half the fade
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    EXPECT_EQ(f.animator->nextStateName(), "Walk");
    EXPECT_NEAR(armX(f), 1.0f, 1e-4f);
    EXPECT_NEAR(Quat::angle(f.arm->transform().localRotation(), Quat::identity()), 45.0f, 0.1f);
    w.runFrames(16);
    EXPECT_EQ(f.animator->currentStateName(), "Walk");
    EXPECT_FALSE(f.animator->inTransition());
    EXPECT_NEAR(armX(f), 2.0f, 1e-4f);
    f.animator->setBool("walking", false);
    // 40 frames are 0.625 s, enough for the whole fade back.
    w.runFrames(40);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    EXPECT_NEAR(armX(f), 0.0f, 1e-4f);
}

TEST(Animator, AnyStateTransitionLeavesWhicheverStatePlays) {
    for (bool walking : {false, true}) {
        TestWorld w;
        Figure f = figure(w.scene());
        f.animator->setBool("walking", walking);
        // Long enough for the 0.5 s fade to end when walking is set, so Wave is entered from a
        // settled state in both rounds.
        w.runFrames(40);
        EXPECT_EQ(f.animator->currentStateName(), walking ? "Walk" : "Idle");
        f.animator->setFloat("speed", 3.5f);
        EXPECT_FLOAT_EQ(f.animator->getFloat("speed"), 3.5f);
        w.runFrames(1);
        EXPECT_EQ(f.animator->currentStateName(), "Wave");
        EXPECT_FLOAT_EQ(armX(f), 5);
        w.runFrames(10);  // no restart of the state it is in
        // The speed is still above 3, so the any-state condition holds on every one of these
        // frames. The time is 1 + 10 frames because the frame that switched to Wave already
        // counts; a restart would give a smaller value.
        EXPECT_NEAR(f.animator->stateTime(), 11.0f / 64, 1e-5f);
    }
}

TEST(Animator, DisabledAnimatorKeepsThePose) {
    TestWorld w;
    Figure f = figure(w.scene());
    f.animator->setBool("walking", true);
    // 8 frames are 0.125 s, a quarter of the fade, so the arm is caught between the two states at
    // about 0.5.
    w.runFrames(8);
    f.animator->setEnabled(false);
    const float held = armX(f);
    EXPECT_GT(held, 0.1f);
    w.runFrames(60);
    EXPECT_FLOAT_EQ(armX(f), held);
    f.arm->transform().setLocalPosition({7, 0, 0});  // a pose set by hand stays too
    w.runFrames(3);
    EXPECT_FLOAT_EQ(armX(f), 7);
    f.animator->setEnabled(true);
    // Once enabled again, the animator takes the arm back from the pose set by hand and finishes
    // the move to Walk.
    w.runFrames(60);
    EXPECT_NEAR(armX(f), 2.0f, 1e-4f);
}

TEST(Animator, UnknownParameterWarnsOncePerName) {
    TestWorld w;
    auto c = controller();
    c->addTransition(0, 2, 0).whenBool("ghost", true);  // names a parameter the controller never declared
    Figure f = figure(w.scene(), c);
    // The setter and the getter both use the undeclared name on 100 frames, yet one warning is
    // expected in total. The \"ghost\" condition is tested while Idle plays and must not pass, or
    // the figure would leave for Wave.
    for (int i = 0; i < 100; ++i) {
        f.animator->setBool("abrirPorta", true);
        f.animator->getFloat("abrirPorta");
        w.runFrames(1);
    }
    EXPECT_EQ(w.log().count("no parameter 'abrirPorta'"), 1);
    EXPECT_EQ(w.log().count("no parameter 'ghost'"), 1);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

namespace {
// Sets the speed from a sequence and notes in each late update which state is current, so a test
// can see the order of the phases within a frame.
class Driver : public Component {
public:
    Animator* animator = nullptr;
    std::vector<std::string> seenInLateUpdate;
    Sequence walkAfter(double s) {
        co_await seconds(s);
        animator->setFloat("speed", 4);
    }
    void lateUpdate() override { seenInLateUpdate.push_back(animator->currentStateName()); }
};
}  // namespace

TEST(Animator, ParameterSetInASequenceShowsInTheSameFrame) {
    TestWorld w;
    Figure f = figure(w.scene());
    auto* d = f.root->addComponent<Driver>();
    d->animator = f.animator;
    w.runFrames(1);
    d->startSequence(d->walkAfter(0.1));
    // Stops at the end of the very frame in which the sequence set the speed, without counting on
    // how 0.1 s falls on frames (6.4 of them). The assertion ends the loop if the sequence never
    // runs on.
    while (f.animator->getFloat("speed") == 0) {
        w.runFrames(1);
        ASSERT_LT(w.engine().time().frameCount, 100);
    }
    // The frame the sequence set the speed already shows "Wave", to late updates too.
    EXPECT_EQ(f.animator->currentStateName(), "Wave");
    EXPECT_FLOAT_EQ(armX(f), 5);
    EXPECT_EQ(d->seenInLateUpdate.back(), "Wave");
    // The entry before the last is still Idle, so the switch happened in the last frame and not
    // earlier.
    EXPECT_EQ(d->seenInLateUpdate[d->seenInLateUpdate.size() - 2], "Idle");
}

TEST(Animator, CopiesOfOneTemplateAnimateOnTheirOwn) {
    TestWorld w;
    Figure t = figure(w.scene());
    auto clips = t.root->addComponent<AnimationClipSet>();
    clips->clips.push_back(holdClip("Idle", 0));
    // The template is switched off before it is copied, so the copies are switched on by hand
    // below.
    t.root->setActive(false);
    GameObject* a = w.scene().instantiate(*t.root);
    GameObject* b = w.scene().instantiate(*t.root);
    a->setActive(true);
    b->setActive(true);
    ASSERT_NE(a->getComponent<AnimationClipSet>()->find("Idle"), nullptr);
    // Both copies point to the same clip and the same controller, but parameters and state belong
    // to each animator: only b walks after its bool is set.
    EXPECT_EQ(a->getComponent<AnimationClipSet>()->find("Idle"), b->getComponent<AnimationClipSet>()->find("Idle"));
    EXPECT_EQ(a->getComponent<Animator>()->controller, b->getComponent<Animator>()->controller);
    b->getComponent<Animator>()->setBool("walking", true);
    w.runFrames(40);
    EXPECT_EQ(a->getComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_EQ(b->getComponent<Animator>()->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a->findPath("Body/Arm")->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(b->findPath("Body/Arm")->transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(t.arm->transform().localPosition().x, 0);  // the inactive template is never posed
    EXPECT_EQ(w.scene().system<AnimatorSystem>().count(), 2u);
}

// "Body/Arm" keyed over a second: x from 0 to 1, and a turn about Y from 150 to 210 degrees (across 180).
TEST(Animator, PlaysAKeyedChildLoopingOrOnce) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Turn";
    clip->length = 1;
    AnimationCurve arm;
    arm.path = "Body/Arm";
    arm.positions = {{0, {0, 0, 0}}, {1, {1, 0, 0}}};
    arm.rotations = {{0, Quat::angleAxis(150, Vec3::up())}, {1, Quat::angleAxis(210, Vec3::up())}};
    clip->curves.push_back(arm);
    struct Row {
        bool loop;
        int frames;  // of 1/64 s
        float x, yaw;
    };
    // 80 frames are 1.25 s. Looping, that wraps to 0.25 s: x is 0.25 and the yaw 150 + 0.25 * 60 =
    // 165. Played once, the last key holds: x is 1 and the yaw 210. At 32 frames both are half
    // way, at 180 degrees.
    for (Row r : {Row{true, 32, 0.5f, 180}, Row{true, 80, 0.25f, 165}, Row{false, 32, 0.5f, 180}, Row{false, 80, 1, 210}}) {
        TestWorld w;
        auto c = std::make_shared<AnimatorController>();
        c->addState("Turn", clip, r.loop);
        Figure f = figure(w.scene(), c);
        w.runFrames(r.frames);
        EXPECT_NEAR(armX(f), r.x, 1e-4f) << r.loop << " " << r.frames;
        EXPECT_NEAR(Quat::angle(f.arm->transform().localRotation(), Quat::angleAxis(r.yaw, Vec3::up())), 0.0f, 0.1f)
            << r.loop << " " << r.frames;
    }
}

TEST(Animator, DestroyedFigureLeavesTheAnimationPhase) {
    TestWorld w;
    Figure a = figure(w.scene());
    Figure b = figure(w.scene());
    w.runFrames(2);
    EXPECT_EQ(w.scene().system<AnimatorSystem>().count(), 2u);
    w.scene().destroy(a.root);
    // Only the arm of b goes, not its animator, so b still counts and must keep running with a
    // curve whose target no longer exists.
    w.scene().destroyImmediate(b.arm);  // a keyed object gone under a live animator
    w.runFrames(5);
    EXPECT_EQ(w.scene().system<AnimatorSystem>().count(), 1u);
    EXPECT_EQ(b.animator->currentStateName(), "Idle");
}
