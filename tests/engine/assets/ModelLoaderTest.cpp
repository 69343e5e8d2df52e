/*
 * Runs the assimp-backed loader on real model files, mostly written by the fbxgen tools into a
 * temporary folder, and checks the scene objects and reports that come out. A load call only
 * starts the work, so each test then runs frames until a callback has fired or the recorder holds
 * enough final reports. The tests with many files look at the stream of reports, and the
 * single-file ones at names, transforms, materials and textures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include <fstream>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/image/Texture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/assets/LoadRecorder.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

namespace {
// Compares each axis on its own within 1e-4, and puts the given text in the failure message, since
// loops call this for many nodes.
void expectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST(AssimpModelLoader, GeneratedTruckReadsBackNamesOrderAndTransforms) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    auto model = fbxgen::truckModel();
    ASSERT_TRUE(fbxgen::writeModel(model, dir / "Scania R450.fbx"));
    AssimpModelLoader loader(world.engine(), 2);
    LoadRecorder rec{&world.engine(), {}};
    GameObject* root = nullptr;
    auto cb = rec.callbacks("truck");
    // This replaces the recorder's own loaded handler, so the recorder sees just the other kinds
    // of report. If the load fails, root stays null and the last recorded text explains the
    // timeout below.
    cb.loaded = [&](GameObject& r, const std::string&) { root = &r; };
    loader.load((dir / "Scania R450.fbx").string(), cb);
    ASSERT_TRUE(world.runUntil([&] { return root != nullptr; }, 1e5)) << (rec.reports.empty() ? "" : rec.reports.back().text);
    EXPECT_EQ(root->name(), "Scania R450");
    // This has to stop the test on a mismatch, because the loop takes child i for node i and would
    // otherwise reach past the last child. It also fixes the rule that children keep the order of
    // the file's nodes.
    ASSERT_EQ(root->childCount(), model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& n = model.nodes[i];
        GameObject* go = root->child(i);
        ASSERT_EQ(go->name(), n.name);
        expectNear(go->transform().localPosition(), n.position, n.name);
        EXPECT_EQ(go->childCount(), n.children.size()) << n.name;
        // The model's boxes carry an index into its material list. One submesh and one material
        // are expected per node, so looking at the first box is enough.
        if (!n.boxes.empty()) {
            auto* mf = go->getComponent<MeshFilter>();
            auto* mr = go->getComponent<MeshRenderer>();
            ASSERT_TRUE(mf && mr) << n.name;
            EXPECT_EQ(mf->mesh()->subMeshCount(), 1u) << n.name;
            ASSERT_EQ(mr->materialCount(), 1u) << n.name;
            EXPECT_EQ(mr->sharedMaterials()[0]->name, model.materials[size_t(n.boxes[0].material)].name);
            // The bounds must equal the size that was written, so a unit conversion that scaled
            // the geometry would show up here.
            expectNear(mf->mesh()->bounds().size, n.boxes[0].size, n.name + " size");
        }
    }
    GameObject* wheel = root->find("FL");
    ASSERT_TRUE(wheel);
    expectNear(wheel->transform().localPosition(), {-1.1f, 0.5f, 2.4f}, "FL on the left, at the front");
    GameObject* steering = root->findPath("Cabine/Volante");
    ASSERT_TRUE(steering);
    Vec3 e = steering->transform().localEulerAngles();
    // 330 is the same turn as -30 degrees; the positive form is expected, as with the 270 of the
    // smoke below.
    EXPECT_NEAR(e.x, 330.0f, 0.01f);
    EXPECT_NEAR(e.y, 0.0f, 0.01f);
    expectNear(root->findPath("Escapamento/ExhaustSmokeSemi")->transform().localEulerAngles(), {270, 0, 0}, "smoke");
    // Materials are shared between the renderers that use them, so a paint copy can replace them by name.
    auto* body = root->findPath("Cabine/Lataria")->getComponent<MeshRenderer>()->sharedMaterials()[0].get();
    // The pointers are compared, not the names: two equal copies of the material would fail.
    EXPECT_EQ(root->find("ConfigCorChassi")->getComponent<MeshRenderer>()->sharedMaterials()[0].get(), body);
    EXPECT_EQ(body->shader->name(), "Standard");
    EXPECT_EQ(root->findPath("Escapamento/Cano")->getComponent<MeshRenderer>()->sharedMaterial()->name, "Chrome");
    EXPECT_EQ(root->find("ConfigCorVidro")->getComponent<MeshRenderer>()->sharedMaterial()->shader->name(),
              "VESK/Custom/StandardAlpha");
    EXPECT_NEAR(body->color.r, 0.75f, 1e-3f);
}

TEST(AssimpModelLoader, ManyFilesAtOnceOneFinalReportEachInCompletionOrder) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    std::vector<std::string> paths;
    // Even numbers give trucks and odd ones trailers, so different models are in flight together.
    for (int i = 0; i < 6; ++i) {
        auto p = dir / ("truck" + std::to_string(i) + ".fbx");
        ASSERT_TRUE(fbxgen::writeModel(i % 2 ? fbxgen::trailerModel() : fbxgen::truckModel(), p));
        paths.push_back(p.string());
    }
    ASSERT_TRUE(fbxgen::writeModel(fbxgen::mapModel(), dir / "map.fbx"));
    paths.push_back((dir / "map.fbx").string());
    // The folder is never created, so this load has to end in an error report. It must stay the
    // last path, because the checks below expect the error from paths.back() and stop their loop
    // one short of it.
    paths.push_back((dir / "__MACOSX/._truck0.fbx").string());  // gone: fails
    AssimpModelLoader loader(world.engine());
    LoadRecorder rec{&world.engine(), {}};
    for (auto& p : paths) loader.load(p, rec.callbacks(p));
    ASSERT_TRUE(world.runUntil([&] { return rec.finals().size() >= paths.size(); }, 1e5));
    // A few more frames give a wrongly repeated report time to arrive before the counting.
    world.runFrames(3);
    EXPECT_EQ(loader.pending(), 0u);
    std::set<std::string> seen;
    // insert returns false in second when the path is already in the set. Together with the size
    // check below, this proves one final report for each of the eight paths.
    for (auto& r : rec.finals()) EXPECT_TRUE(seen.insert(r.path).second) << "second report for " << r.path;
    EXPECT_EQ(seen.size(), paths.size());
    EXPECT_EQ(rec.count("error", paths.back()), 1);
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        EXPECT_EQ(rec.count("loaded", paths[i]), 1) << paths[i];
        EXPECT_EQ(rec.count("materials", paths[i]), 1) << paths[i];
    }
    // Every progress report of a file comes before its final report.
    for (auto& p : paths) {
        // Turns true at the file's final report; a progress report met after that fails the test.
        bool done = false;
        for (auto& r : rec.reports)
            if (r.path == p) {
                if (r.kind == "progress") {
                    EXPECT_FALSE(done) << p;
                }
                if (r.kind == "loaded" || r.kind == "error") done = true;
            }
    }
    EXPECT_TRUE(world.scene().find("map/Points/Point0"));
}

TEST(AssimpModelLoader, DebianTestModelsEachLoadOrFailOnce) {
    std::vector<std::string> files;
    for (const char* folder : {"/usr/share/assimp/models/FBX", "/usr/share/assimp-testmodels/FBX"}) {
        // With an error code, a missing folder sets ec and does not throw, so the loop body is
        // skipped and the next folder is tried.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if (it->is_regular_file() && (ext == ".fbx" || ext == ".FBX")) files.push_back(it->path().string());
        }
    }
    // With no files the checks below would pass without having tested a single load, so the test
    // is marked as skipped.
    if (files.empty()) GTEST_SKIP() << "assimp-testmodels is not installed";
    testing_support::TestWorld world;
    AssimpModelLoader loader(world.engine());
    LoadRecorder rec{&world.engine(), {}};
    for (auto& f : files) loader.load(f, rec.callbacks(f));
    ASSERT_TRUE(world.runUntil([&] { return rec.finals().size() >= files.size(); }, 1e5))
        << rec.finals().size() << " of " << files.size() << " reported";
    world.runFrames(2);
    // Some of these models may not be readable, so either outcome is accepted as long as there is
    // exactly one.
    for (auto& f : files) EXPECT_EQ(rec.count("loaded", f) + rec.count("error", f), 1) << f;
    EXPECT_EQ(rec.finals().size(), files.size());
}

TEST(AssimpModelLoader, PictureBesideTheModelBecomesTheMainTexture) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    // Four by two pixels of four bytes each make 32 bytes. The sides differ so that a swapped
    // width and height would be noticed.
    std::vector<uint8_t> rgba(4 * 2 * 4, 200);
    auto png = encodePng(rgba.data(), 4, 2).valueOr({});
    std::filesystem::create_directories(dir / "mod");
    // The stream is a temporary: it closes at the end of this statement, so the picture is
    // completely on disk before the loader looks for it. It doesn't create folders, hence the call
    // above.
    std::ofstream(dir / "mod/paint.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                  std::streamsize(png.size()));
    fbxgen::ModelDesc model;
    model.materials.emplace_back().name = "Painted";
    // Only the bare name is stored, so the loader has to look beside the model to find the
    // picture.
    model.materials[0].texture = "paint.png";
    model.nodes.emplace_back().name = "Cube";
    model.nodes[0].boxes.push_back({{}, {1, 1, 1}, 0});
    ASSERT_TRUE(fbxgen::writeModel(model, dir / "mod/cube.fbx"));
    AssimpModelLoader loader(world.engine(), 1);
    GameObject* root = nullptr;
    ModelLoadCallbacks cb;
    cb.loaded = [&](GameObject& r, const std::string&) { root = &r; };
    loader.load((dir / "mod/cube.fbx").string(), cb);
    ASSERT_TRUE(world.runUntil([&] { return root != nullptr; }, 1e5));
    auto mat = root->find("Cube")->getComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(mat && mat->mainTexture);
    EXPECT_EQ(mat->mainTexture->width(), 4);
    EXPECT_EQ(mat->mainTexture->height(), 2);
}

// Waves of loads on fewer workers than files: idle workers are called again, the backlog drains, and each file
// still gets one final report. A loader destroyed with loads queued stops at once and reports nothing more.
TEST(AssimpModelLoader, WavesBeyondTheWorkersFinishAndStoppingDropsTheRest) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    const std::string truck = (dir / "truck.fbx").string();
    ASSERT_TRUE(fbxgen::writeModel(fbxgen::truckModel(), truck));
    LoadRecorder rec{&world.engine(), {}};
    {
        AssimpModelLoader loader(world.engine(), 2);
        // With two workers, the waves leave one idle, then overfill both, then come back after a
        // pause; together they make the nine loads counted below.
        for (int wave : {1, 5, 3}) {
            // Each load uses the same path, so a wave is tracked by growth in the total: before is
            // 0, 1 and 6, and the waits end at 1, 6 and 9.
            const size_t before = rec.finals().size();
            for (int i = 0; i < wave; ++i) loader.load(truck, rec.callbacks(truck));
            ASSERT_TRUE(world.runUntil([&] { return rec.finals().size() >= before + size_t(wave); }, 1e5))
                << "wave of " << wave;
            EXPECT_EQ(loader.pending(), 0u);
        }
        EXPECT_EQ(rec.count("loaded", truck), 9);
        EXPECT_EQ(rec.count("materials", truck), 9);
    }
    const size_t reported = rec.reports.size();
    {
        // No frame runs between the load calls and the closing brace, so the loader is destroyed
        // with its loads unreported.
        AssimpModelLoader loader(world.engine(), 1);
        for (int i = 0; i < 12; ++i) loader.load(truck, rec.callbacks("dropped"));
    }
    // The recorder and the world outlive the loader, so a report that still came late would be
    // recorded and counted here.
    world.runFrames(5);
    EXPECT_EQ(rec.count("loaded", "dropped") + rec.count("error", "dropped"), 0);
    // The list may have grown by progress reports alone, which also rules out a materials report
    // that the previous check doesn't count.
    EXPECT_EQ(rec.reports.size(), reported + size_t(rec.count("progress", "dropped")));
}
