// Boats, the nearest-object switch and the restart object.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/presentation/AtivarObjetosPorDistancia.h"
#include "game/presentation/BoatSystem.h"
#include "game/presentation/ReloadSceneNimbrava.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// One boat with a propeller and a route, stepped at 1/64 s. A float holds that step exactly, so
// summed frame times carry no rounding error and the 5 s wait is exactly 320 frames. The pointers
// refer to objects in the scene that w holds, so they are usable only while that scene stays
// loaded.
struct Harbour {
    testing_support::TestWorld w{1.0f / 64.0f};
    game::BoatSystem* boat = nullptr;
    GameObject* propeller = nullptr;

    explicit Harbour(std::vector<Vec3> route) {
        w.load([&](engine::Scene& scene) {
            GameObject* b = scene.createObject("Barco");
            boat = b->addComponent<game::BoatSystem>();
            boat->speedBoat = 4;
            boat->rotacaoSuave = 2;
            boat->timeToStart = 5;
            propeller = scene.createObject("Helice", b);
            // The empty second slot makes every test here also cover a boat whose engine list has
            // a gap: turning the propellers must get past it.
            boat->engines = {propeller, nullptr};
            // Waypoints are added in the order of the route, which is the order the boat sails
            // them. An empty route leaves the list empty.
            for (Vec3 at : route) {
                GameObject* p = scene.createObject("Waypoint");
                p->transform().setPosition(at);
                boat->waypoints.push_back(p);
            }
        });
    }
    Vec3 at() const { return boat->transform().position(); }
};

}  // namespace

TEST(BoatSystem, WaitsWithTurningPropellersSailsItsLoopAndWaitsAgain) {
    Harbour h({{0, 0, 10}, {10, 0, 10}});
    // 4.9 s is just short of timeToStart, so the boat must still be exactly at the origin. The
    // exact comparison works because nothing has been added to the position yet.
    h.w.runFor(4.9);
    EXPECT_EQ(h.at(), Vec3{});
    // 200°/s about the propeller's own z: after 4.9 s it has turned well away from where it started.
    EXPECT_GT(std::abs(engine::Quat::angle(h.propeller->transform().localRotation(), engine::Quat::identity())), 10.0f);
    EXPECT_EQ(h.boat->waypointAtual, 0);
    // This brings the clock to 5.4 s, which leaves about 0.4 s of sailing, or 1.6 m at 4 m/s.
    // Asking for only 0.5 m leaves room for a slow start.
    h.w.runFor(0.5);
    EXPECT_GT(h.at().z, 0.5f);
    // Both legs at 4 m/s: about 2.5 s and 3.5 s.
    ASSERT_TRUE(h.w.runUntil([&] { return h.boat->time == 0 && h.boat->waypointAtual == 0; }, 10));
    // The values waited for, time 0 and index 0, are also those of a boat that has not started.
    // The distance check that follows is what proves the loop was really sailed.
    const Vec3 end = h.at();
    // A waypoint counts as reached from a short distance away, so the boat stops near the last one
    // and not on it.
    EXPECT_LT(engine::distance(end, {10, 0, 10}), 1.2f);
    h.w.runFor(4.8);
    EXPECT_LT(engine::distance(h.at(), end), 1e-4f) << "waits timeToStart at the last waypoint";
    // 4.8 s and 1 s make 5.8 s, so the second wait has been over for about 0.8 s. The boat may
    // still be turning by then, so the check asks only that it is nearer to the first waypoint
    // than before.
    h.w.runFor(1);
    EXPECT_LT(engine::distance(h.at(), {0, 0, 10}), engine::distance(end, {0, 0, 10})) << "then sails to the first";
}

TEST(BoatSystem, WithoutWaypointsNeverMoves) {
    Harbour h({});
    float longest = 0;
    // 768 frames are 12 s, enough for two full waits. The timer is sampled after each single frame
    // because a peak followed by a reset would be lost in a longer run.
    for (int i = 0; i < 64 * 12; ++i) {
        h.w.runFrames(1);
        longest = std::max(longest, h.boat->time);
    }
    EXPECT_EQ(h.at(), Vec3{});
    // Reset in the very frame it passes timeToStart: it counts up to the wait and no further.
    EXPECT_FLOAT_EQ(longest, 5.0f);
    EXPECT_EQ(h.boat->waypointAtual, 0);
}

TEST(AtivarObjetosPorDistancia, OnlyTheNearestWithinReachIsActive) {
    struct Row {
        const char* what;
        std::vector<float> distances;  // metres from the reference, along x
        int active;                    // index, or -1 for none
    };
    // No reach is set on the component, so the rows rely on its default of 20 m. The last two fix
    // the comparisons: at 12 and 12 a later entry must be strictly nearer to win, and at exactly
    // 20 the entry still counts as within reach.
    const Row rows[] = {{"10 m and 15 m", {10, 15}, 0},
                        {"15 m and 10 m", {15, 10}, 1},
                        {"both beyond 20 m", {21, 30}, -1},
                        {"a tie goes to the earlier entry", {12, 12}, 0},
                        {"exactly at reach", {20, 25}, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testing_support::TestWorld w;
        game::AtivarObjetosPorDistancia* group = nullptr;
        w.load([&](engine::Scene& scene) {
            group = scene.createObject("Grupo")->addComponent<game::AtivarObjetosPorDistancia>();
            group->player = scene.createObject("Referencia");
            for (float d : r.distances) {
                GameObject* o = scene.createObject("Objeto");
                o->transform().setPosition({d, 0, 0});
                group->objetos.push_back(o);
            }
            // An empty entry at the end must be skipped by the component. The checks below count
            // up to distances.size(), so they never touch it.
            group->objetos.push_back(nullptr);
        });
        w.runFrames(1);
        for (size_t i = 0; i < r.distances.size(); ++i)
            EXPECT_EQ(group->objetos[i]->activeSelf(), int(i) == r.active) << i;
    }
}

TEST(AtivarObjetosPorDistancia, InactiveEntryComesBackOnceItIsTheNearestAgain) {
    testing_support::TestWorld w;
    game::AtivarObjetosPorDistancia* group = nullptr;
    GameObject *near = nullptr, *far = nullptr, *player = nullptr;
    w.load([&](engine::Scene& scene) {
        group = scene.createObject("Grupo")->addComponent<game::AtivarObjetosPorDistancia>();
        player = scene.createObject("Referencia");
        group->player = player;
        near = scene.createObject("Perto");
        far = scene.createObject("Longe");
        // From the start, near is at 0 m and far at 18 m: within reach, yet switched off because
        // it is not the nearest. With the player at x = 15 the distances become 15 m and 3 m. This
        // works only if inactive entries are measured too.
        far->transform().setPosition({18, 0, 0});
        group->objetos = {near, far};
    });
    w.runFrames(1);
    ASSERT_FALSE(far->activeSelf());
    player->transform().setPosition({15, 0, 0});
    w.runFrames(1);
    EXPECT_TRUE(far->activeSelf());
    EXPECT_FALSE(near->activeSelf());
}

TEST(ReloadSceneNimbrava, LoadsTheFirstSceneFiveSecondsAfterItIsActivated) {
    testing_support::TestWorld w;
    int builds = 0;
    GameObject* restart = nullptr;
    // The builder runs again on each load of scene 0, so builds counts the loads, and restart then
    // points at the object of the newest scene.
    w.engine().addScene(0, [&](engine::Scene& scene) {
        ++builds;
        restart = scene.createObject("ReiniciarCena");
        // Switched off before the component is added, so the component never has an active moment
        // in which its countdown could begin.
        restart->setActive(false);
        restart->addComponent<game::ReloadSceneNimbrava>();
    });
    w.engine().loadSceneByIndex(0);
    w.runFor(10);
    EXPECT_EQ(builds, 1) << "inactive, it waits";
    restart->setActive(true);
    // 4.9 s is just under the five seconds and the next 0.2 s makes 5.1 s, so the reload has to
    // fall between the two checks. The 10 s spent inactive must not count.
    w.runFor(4.9);
    EXPECT_EQ(builds, 1);
    w.runFor(0.2);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(w.engine().sceneIndex(), 0);
}
