/*
 * Pins down when component hooks run and when objects and scenes come and go. Most tests attach a
 * Probe that writes "label:hook" to a Journal, step a TestWorld and compare the entries in order.
 * Creation calls come first, start once before the first update, and destruction at the end of a
 * frame. The later tests cover events, work posted from other threads and scene swaps, which wait
 * for the frame's end when a scene is already running.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Removes entries ending in one of the given words, so "fixed" drops "a:fixed" and "b:fixed"
// alike. The callers drop fixed steps because how many fall in a frame depends on game time and
// not on the order under test.
std::vector<std::string> filtered(const Journal& j, std::initializer_list<std::string> drop) {
    std::vector<std::string> out;
    for (auto& c : j.calls) {
        bool keep = true;
        for (auto& d : drop)
            if (c.size() >= d.size() && c.compare(c.size() - d.size(), d.size(), d) == 0) keep = false;
        if (keep) out.push_back(c);
    }
    return out;
}
}  // namespace

TEST(Lifecycle, SceneLoadRunsEveryCreationThenEveryStart) {
    Journal j;
    TestWorld w;
    // During a load, awake waits until the builder has returned. That is why it appears in the
    // journal here although the journal is set only after addComponent.
    w.load([&](Scene& s) {
        for (const char* name : {"a", "b"}) {
            auto* p = s.createObject(name)->addComponent<Probe>();
            p->journal = &j;  // set after adding, as a scene's field values are
            p->label = name;
        }
    });
    // Start has already run for both by the time the load returns, with no frame stepped, and the
    // next frame doesn't repeat it.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start"}));
    w.runFrames(1);
    EXPECT_EQ(filtered(j, {"fixed"}), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable",
                                                                "a:start", "b:start", "a:update", "b:update",
                                                                "a:late", "b:late"}));
}

TEST(Lifecycle, ComponentAddedAtRunTimeStartsInALaterCallNotInsideTheAdd) {
    Journal j;
    TestWorld w;
    auto* go = w.scene().createObject("x");
    // Outside a load, addComponent calls awake at once, before the next line can set the journal,
    // and leaves start for the next frame.
    auto* p = go->addComponent<Probe>();
    p->journal = &j;
    EXPECT_TRUE(j.calls.empty());  // awake ran before the journal was set
    EXPECT_FALSE(p->started());
    w.runFrames(1);
    EXPECT_TRUE(p->started());
    EXPECT_EQ(filtered(j, {"fixed"}), (std::vector<std::string>{"p:start", "p:update", "p:late"}));
}

TEST(Lifecycle, InactiveObjectCreatesOnFirstActivation) {
    Journal j;
    TestWorld w;
    auto* go = w.scene().createObject("x");
    // Hidden before the component is added, so awake has to wait for the first activation.
    go->setActive(false);
    auto* p = go->addComponent<Probe>();
    p->journal = &j;
    w.runFrames(2);
    EXPECT_TRUE(j.calls.empty());
    go->setActive(true);
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:awake", "p:enable"}));
    // Going off and on again repeats disable and enable but not awake, and start still runs just
    // once, in the next frame.
    go->setActive(false);
    go->setActive(true);
    w.runFrames(1);
    EXPECT_EQ(filtered(j, {"fixed", "update", "late"}),
              (std::vector<std::string>{"p:awake", "p:enable", "p:disable", "p:enable", "p:start"}));
}

TEST(Lifecycle, DisabledComponentGetsNoHooksAndStartsWhenEnabled) {
    Journal j;
    TestWorld w;
    auto* p = w.scene().createObject("x")->addComponent<Probe>();
    p->journal = &j;
    // The component was created enabled, so switching it off logs a disable. Start stays pending
    // through the three frames and runs in the first one after it is enabled.
    p->setEnabled(false);
    w.runFrames(3);
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:disable"}));
    p->setEnabled(true);
    w.runFrames(1);
    EXPECT_EQ(filtered(j, {"fixed", "late"}),
              (std::vector<std::string>{"p:disable", "p:enable", "p:start", "p:update"}));
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Journal j;
    TestWorld w(1.0f / 64.0f);
    w.scene().createObject("x")->addComponent<Probe>()->journal = &j;
    // 64 frames of 1/64 s make exactly one second. A frame is shorter than the 0.02 s step, so
    // some frames have no fixed step, and the total is 1 / 0.02 = 50.
    w.runFor(1.0);
    int fixed = 0;
    for (auto& c : j.calls) fixed += c == "p:fixed";
    EXPECT_EQ(fixed, 50);  // 0.02 s steps over one second
    EXPECT_FLOAT_EQ(w.engine().time().fixedDeltaTime, 0.02f);
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    Journal j;
    TestWorld w;
    auto* parent = w.scene().createObject("parent");
    auto* child = w.scene().createObject("child", parent);
    auto* p = child->addComponent<Probe>();
    p->journal = &j;
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(p);
    w.runFrames(1);
    j.calls.clear();
    // Only the parent is named; the child and its component go with it.
    w.scene().destroy(parent);
    EXPECT_TRUE(childRef);  // still usable during this frame
    w.runFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // The frame after the destroy call still gives the component its update and late calls;
    // disable and destroy follow at its end.
    EXPECT_EQ(filtered(j, {"fixed"}), (std::vector<std::string>{"p:update", "p:late", "p:disable", "p:destroy"}));
    EXPECT_EQ(w.scene().rootCount(), 0u);
}

TEST(Lifecycle, ListenerOfADestroyedTruckNoLongerActs) {
    TestWorld w;
    Event<int> pressed;
    int hits = 0;
    auto* truck = w.scene().createObject("truck");
    auto* p = truck->addComponent<Probe>();
    // Bound to the probe, so it ends with it; the next listener has no owner and stays. Weights 1
    // and 10 tell them apart: both give 11, then the unbound one alone adds 10 to reach 21.
    pressed.add(*p, [&](int n) { hits += n; });
    pressed.add([&](int n) { hits += 10 * n; });
    pressed.invoke(1);
    EXPECT_EQ(hits, 11);
    w.scene().destroy(truck);
    w.runFrames(1);
    pressed.invoke(1);
    EXPECT_EQ(hits, 21);
    EXPECT_EQ(pressed.count(), 1);
}

TEST(Lifecycle, EventKeysRemoveEveryOccurrence) {
    Event<> e;
    int a = 0, b = 0;
    e.add("a", [&] { ++a; });
    e.add("b", [&] { ++b; });
    e.add("a", [&] { ++a; });
    // The two "a" listeners stand on either side of "b"; one call must take both and leave the one
    // between.
    e.remove(std::string("a"));
    e.invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Lifecycle, PauseAndQuitReachEnabledComponents) {
    Journal j;
    TestWorld w;
    auto* p = w.scene().createObject("x")->addComponent<Probe>();
    p->journal = &j;
    auto* off = w.scene().createObject("y")->addComponent<Probe>();
    off->journal = &j;
    off->label = "off";
    off->setEnabled(false);
    // Drops the "off:disable" entry that the line above just logged, so only the notifications are
    // compared.
    j.calls.clear();
    w.engine().notifyApplicationPause(true);
    w.engine().notifyApplicationPause(false);
    w.engine().notifyApplicationQuit();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:pause", "p:resume", "p:quit"}));
}

TEST(Lifecycle, SceneReloadBuildsTheSceneAgain) {
    TestWorld w;
    int builds = 0;
    w.load([&](Scene& s) {
        ++builds;
        s.createObject("root");
    });
    Ref<GameObject> first(w.scene().find("root"));
    // The engine has kept the builder given to load and runs it again, which takes builds to 2.
    w.engine().reloadScene();
    w.runFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(w.scene().find("root"), nullptr);
}

TEST(Lifecycle, ObjectsOfAThrownAwaySceneStillFindItAsTheEnginesScene) {
    struct Looker : Component {
        std::vector<size_t>* seen = nullptr;
        // Reaches back through the engine during teardown, so the engine must still have a valid
        // scene while it destroys the scene's objects.
        void onDestroy() override { seen->push_back(engine().scene().rootCount()); }
    };
    // Lives outside the block because the second entry is written while the world is being
    // destroyed at the block's end.
    std::vector<size_t> seen;
    {
        TestWorld w;
        w.load([&](Scene& s) { s.createObject("a")->addComponent<Looker>()->seen = &seen; });
        w.engine().reloadScene();
        w.runFrames(1);
        EXPECT_EQ(seen, (std::vector<size_t>{1}));
    }
    EXPECT_EQ(seen, (std::vector<size_t>{1, 1}));  // and when the engine goes
}

TEST(Lifecycle, MainThreadQueueRunsPostedWorkInTheNextFrame) {
    TestWorld w;
    int ran = 0;
    // Joined before the check, so the work is known to be queued by then, and a count of 0 shows
    // that it didn't run on the posting thread.
    std::thread([&] { w.engine().mainThread().post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    w.runFrames(1);
    EXPECT_EQ(ran, 1);
}

// Scenes by build index: the builders by number, a load taking effect after the frame that asked for it.
TEST(Lifecycle, LoadingABuildIndexSwapsTheSceneAfterTheFrame) {
    struct Asker : Component {
        int index = 0;
        bool asked = false;
        void update() override {
            // The request comes from inside an update, where swapping at once would destroy the
            // very component that is running.
            if (!asked) engine().loadSceneByIndex(index);
            asked = true;
        }
    };
    TestWorld w;
    std::vector<std::string> built;
    // addScene only registers a builder under its number; nothing is built until that index is
    // loaded, and the numbers may have gaps.
    w.engine().addScene(0, [&](Scene& s) {
        built.push_back("menu");
        s.createObject("menu");
    });
    w.engine().addScene(3, [&](Scene& s) {
        built.push_back("road");
        s.createObject("road");
    });
    // TestWorld already has a scene, so this load waits for the end of the next frame.
    w.engine().loadSceneByIndex(0);
    EXPECT_TRUE(built.empty());
    w.runFrames(1);
    ASSERT_EQ(built, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(w.engine().sceneIndex(), 0);
    auto* asker = w.scene().find("menu")->addComponent<Asker>();
    asker->index = 3;
    // Turns false when the menu scene is destroyed, which shows that the swap removed the old
    // scene as well as building the new one.
    Ref<Asker> old(asker);
    w.runFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"menu", "road"}));
    EXPECT_FALSE(old);
    EXPECT_EQ(w.engine().sceneIndex(), 3);
    ASSERT_NE(w.scene().find("road"), nullptr);

    // The running index again starts that scene anew; an index never registered changes nothing.
    w.scene().find("road")->addComponent<Asker>()->index = 3;
    w.runFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"menu", "road", "road"}));
    w.engine().loadSceneByIndex(7);
    w.runFrames(1);
    EXPECT_TRUE(w.log().contains("No scene with build index 7"));
    // The unknown index was logged, nothing was built, and the running scene keeps its index 3.
    EXPECT_EQ(built.size(), 3u);
    EXPECT_EQ(w.engine().sceneIndex(), 3);
}

TEST(Lifecycle, WithNoSceneYetABuildIndexLoadsAtOnceAndABuilderLoadHasNoIndex) {
    // A bare Engine, since TestWorld would come with a scene and the first load would then be put
    // off.
    Engine e;
    e.addScene(0, [](Scene& s) { s.createObject("zero"); });
    e.loadSceneByIndex(0);
    EXPECT_NE(e.scene().find("zero"), nullptr);
    EXPECT_EQ(e.sceneIndex(), 0);
    // A scene loaded by its builder replaces a load of an index still waiting for the end of the frame.
    e.loadSceneByIndex(0);
    e.loadScene([](Scene& s) { s.createObject("own"); });
    // -1 marks a scene that came from a builder and has no build index.
    EXPECT_EQ(e.sceneIndex(), -1);
    // The end of this frame is when the waiting load would have run; finding "own" afterwards
    // shows that it was dropped.
    e.step(0.02f);
    EXPECT_NE(e.scene().find("own"), nullptr);
}
