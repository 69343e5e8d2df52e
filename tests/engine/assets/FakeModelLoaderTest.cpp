/*
 * Drives a scripted loader and a manually finished one inside a small test world and compares what
 * a LoadRecorder has collected. Loads are requested first and reports turn up only while frames
 * run, so each test requests, advances the world and then reads the recorder. The recorder keeps
 * arrival order and frame numbers, which is what lets order and timing be checked.
 */
#include <gtest/gtest.h>

#include "engine/assets/FakeModelLoader.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/assets/LoadRecorder.h"

using namespace engine;

TEST(FakeModelLoader, ReportsInScriptedFinishingOrderOncePerFile) {
    testing_support::TestWorld world;
    auto& loader = world.engine().setService(std::make_unique<FakeModelLoader>(world.engine()));
    LoadRecorder rec{&world.engine(), {}};
    // The files are requested slowest first, with 5, 2 and 0 as their scripted numbers, so the
    // expected order of Quick, Broken, Slow can't come from the order of the load calls.
    loader.script("Mods/a/Slow.fbx", {5, false, "", {0.5f}, [](GameObject& root) {
                                          root.scene().createObject("FL", &root);
                                      }});
    loader.script("Mods/b/Broken.fbx", {2, true, "bad file", {}, {}});
    loader.script("Mods/c/Quick.fbx", {0, false, "", {}, {}});
    for (const char* p : {"Mods/a/Slow.fbx", "Mods/b/Broken.fbx", "Mods/c/Quick.fbx"}) loader.load(p, rec.callbacks(p));
    EXPECT_EQ(loader.pending(), 3u);
    EXPECT_TRUE(rec.reports.empty());  // never inside the load call
    world.runFrames(10);
    auto finals = rec.finals();
    ASSERT_EQ(finals.size(), 3u);
    EXPECT_EQ(finals[0].path, "Mods/c/Quick.fbx");
    EXPECT_EQ(finals[1].path, "Mods/b/Broken.fbx");
    EXPECT_EQ(finals[1].text, "bad file");
    EXPECT_EQ(finals[2].path, "Mods/a/Slow.fbx");
    // The recorder joins the root's name and the reported path with a bar: the root is named after
    // the file without folder or extension, while the path comes back as it was requested.
    EXPECT_EQ(finals[2].text, "Slow|Mods/a/Slow.fbx");
    EXPECT_EQ(loader.pending(), 0u);
    for (const char* p : {"Mods/a/Slow.fbx", "Mods/c/Quick.fbx"}) {
        EXPECT_EQ(rec.count("loaded", p), 1);
        EXPECT_EQ(rec.count("materials", p), 1);
    }
    EXPECT_EQ(rec.count("materials", "Mods/b/Broken.fbx"), 0);
    // Materials loaded follows loaded in the same frame; progress comes first.
    for (size_t i = 0; i + 1 < rec.reports.size(); ++i)
        if (rec.reports[i].kind == "loaded") {
            EXPECT_EQ(rec.reports[i + 1].kind, "materials");
            EXPECT_EQ(rec.reports[i + 1].frame, rec.reports[i].frame);
        }
    EXPECT_EQ(rec.reports.front().kind, "loaded");  // quick file: no progress scripted
    EXPECT_EQ(rec.count("progress", "Mods/a/Slow.fbx"), 1);
    ASSERT_TRUE(world.scene().find("Slow/FL"));
}

TEST(FakeModelLoader, ManualFinishAndDestroyedOwner) {
    testing_support::TestWorld world;
    FakeModelLoader loader(world.engine());
    loader.setManual(true);
    LoadRecorder rec{&world.engine(), {}};
    auto* owner = world.scene().createObject("ModSystem");
    auto cb = rec.callbacks("x.fbx");
    // Only x is tied to an owner, so destroying that object must silence x and leave y and z
    // alone.
    cb.bindTo(*owner);
    loader.load("x.fbx", cb);
    loader.load("y.fbx", rec.callbacks("y.fbx"));
    loader.load("z.fbx", rec.callbacks("z.fbx"));
    EXPECT_TRUE(loader.finish("z.fbx"));
    EXPECT_TRUE(loader.finish("x.fbx"));
    EXPECT_FALSE(loader.finish("nothing.fbx"));
    // x was finished while its owner still lived, yet no report may follow, so finish must leave
    // delivery to a later frame.
    world.scene().destroyImmediate(owner);
    world.runFrames(3);
    auto finals = rec.finals();
    ASSERT_EQ(finals.size(), 1u);  // x's owner is gone: no report, no object
    EXPECT_EQ(finals[0].path, "z.fbx");
    EXPECT_FALSE(world.scene().find("x"));
    // Only y still counts as pending: the dropped load of x has left the count too.
    EXPECT_EQ(loader.pending(), 1u);
    EXPECT_TRUE(loader.finish("y.fbx"));
    world.runFrames(1);
    EXPECT_EQ(rec.finals().size(), 2u);
}
