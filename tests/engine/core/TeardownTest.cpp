// Work a component schedules or creates while it is being torn down must not outlive it.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
int gLateCalls = 0;  // calls that reached code of a component after its object was destroyed

class Counted : public Component {
public:
    void update() override { ++gLateCalls; }
};

// In the chosen hook, schedules a sequence and a delayed call, or adds a component and a child object.
class Leaver : public Component {
public:
    enum class Hook { Disable, Destroy } hook = Hook::Destroy;
    enum class Work { Schedule, Create } work = Work::Schedule;
    void onDisable() override { act(Hook::Disable); }
    void onDestroy() override { act(Hook::Destroy); }

private:
    void act(Hook h) {
        // Both hooks come through here, and only the one chosen by the test does its work.
        if (h != hook) return;
        if (work == Work::Schedule) {
            startSequence(later());
            // Like the static sequence, this callback holds no pointer to the component. If it did
            // run late, it would raise the counter rather than touch a dead object.
            invoke("late", 0.0, [] { ++gLateCalls; });
            return;
        }
        // The additions land on an object that is already going away; an update of either one
        // would show in the counter.
        gameObject().addComponent<Counted>();
        scene().createObject("late child", &gameObject())->addComponent<Counted>();
    }
    static Sequence later() {
        co_await nextFrame();
        ++gLateCalls;
    }
};
}  // namespace

TEST(Teardown, WorkStartedWhileAnObjectIsDestroyedNeverRuns) {
    for (auto hook : {Leaver::Hook::Disable, Leaver::Hook::Destroy})
        for (auto work : {Leaver::Work::Schedule, Leaver::Work::Create})
            for (bool immediate : {false, true}) {
                // The counter is shared by the whole file, so each case starts it from zero.
                gLateCalls = 0;
                TestWorld w;
                auto* go = w.scene().createObject("leaver");
                auto* l = go->addComponent<Leaver>();
                l->hook = hook;
                l->work = work;
                // The handle turns empty once the component is gone, whereas l would be left
                // dangling.
                Ref<Leaver> ref(l);
                w.runFrames(1);
                if (immediate)
                    w.scene().destroyImmediate(go);
                else
                    w.scene().destroy(go);
                w.runFrames(5);
                EXPECT_FALSE(ref) << int(hook) << int(work) << immediate;
                // Nothing made during teardown may be left behind as a root object.
                EXPECT_EQ(w.scene().rootCount(), 0u);
                EXPECT_EQ(gLateCalls, 0) << int(hook) << int(work) << immediate;
            }
}

TEST(Teardown, ComponentDestroyedWithWorkStartedInItsOwnDestroyHook) {
    for (auto hook : {Leaver::Hook::Disable, Leaver::Hook::Destroy}) {
        gLateCalls = 0;
        TestWorld w;
        auto* go = w.scene().createObject("leaver");
        auto* l = go->addComponent<Leaver>();
        l->hook = hook;
        w.runFrames(1);
        // Only the component is destroyed, so the object stays valid and can be asked for its
        // component count.
        w.scene().destroy(l);
        w.runFrames(5);
        EXPECT_EQ(go->componentCount(), 0u);
        EXPECT_EQ(gLateCalls, 0) << int(hook);
    }
}

namespace {
// Destroys itself at once when its object is hidden.
class SelfDestroyer : public Component {
public:
    // The component is gone after this call, so nothing may touch its members afterwards.
    void onDisable() override { scene().destroyImmediate(this); }
};
}  // namespace

TEST(Teardown, AComponentDestroyedInAHookDoesNotHideTheNextOneFromIt) {
    // Declared before the world so that it outlives the probe, which writes to it when destroyed.
    Journal j;
    TestWorld w;
    auto* go = w.scene().createObject("x");
    // Added first on purpose: when it removes itself during the hide, the probe moves into its
    // place, and a plain loop by index would step over the probe.
    go->addComponent<SelfDestroyer>();
    auto* p = go->addComponent<Probe>();
    p->journal = &j;
    w.runFrames(1);
    // Drops the calls made while starting up, leaving only what hiding causes.
    j.calls.clear();
    go->setActive(false);
    w.runFrames(2);
    // Two frames have passed and no update appears, since the object is hidden.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:disable"}));
    EXPECT_EQ(go->componentCount(), 1u);
    go->setActive(true);
    // No frame runs after the object is shown again, so the enable call comes from inside
    // setActive.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:disable", "p:enable"}));
}
