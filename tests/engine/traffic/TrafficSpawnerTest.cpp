/*
 * Puts a traffic spawner on a grid of lanes and checks how its cars appear, leave and drive. A
 * test loads the grid into a fresh world, runs frames, then reads the spawner's own list of cars
 * back. Where a setter is followed by a check with no frame between them, the change has to happen
 * inside the call. World time runs at 64 frames a second, so a loop of 64 frames is one second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/traffic/TrafficFixture.h"

using namespace engine;
using namespace traffic_test;
using testing_support::TestWorld;

namespace {

// Seeds the engine before the scene is built, so random draws made while loading follow the seed
// too. The grid is filled in by the load callback and returned by value; what its pointers lead to
// lives in w, which has to outlive them.
GridWorld loadGrid(TestWorld& w, int cap, uint64_t seed = 7) {
    w.engine().random().seed(seed);
    GridWorld grid;
    w.load([&](Scene& s) { grid = gridWorld(s, cap); });
    return grid;
}

}  // namespace

TEST(TrafficSpawner, CapUpDownAndZero) {
    TestWorld w;
    GridWorld g = loadGrid(w, 12);
    TrafficSpawner& sp = *g.spawner;
    for (int frame = 1; frame <= 5; ++frame) {
        w.runFrames(1);
        EXPECT_LE(sp.activeCars(), frame) << "at most one spawn a frame";
    }
    w.runFor(2);
    EXPECT_EQ(sp.activeCars(), 12);
    for (auto& t : sp.carTemplates) EXPECT_FALSE(t->activeSelf()) << "templates stay inactive";

    sp.setMaxCars(20);
    w.runFor(2);
    EXPECT_EQ(sp.activeCars(), 20);
    EXPECT_EQ(sp.maxCars(), 20);

    // Lowering removes the farthest from the focus first, at once.
    std::vector<float> before;
    // Lengths are distances from the world origin, which serves as the focus in this grid. Sorted
    // upwards, before[4] is the fifth nearest of the twenty, so the five cars kept may lie no
    // farther out than that, with a little room for rounding.
    for (TrafficCarController* c : sp.cars()) before.push_back(c->transform().position().length());
    std::sort(before.begin(), before.end());
    sp.setMaxCars(5);
    std::vector<TrafficCarController*> kept = sp.cars();
    ASSERT_EQ(kept.size(), 5u);
    for (TrafficCarController* c : kept) EXPECT_LE(c->transform().position().length(), before[4] + 1e-3f);

    sp.setMaxCars(0);
    EXPECT_EQ(sp.activeCars(), 0);
    w.runFor(1);
    EXPECT_EQ(sp.activeCars(), 0);
    EXPECT_TRUE(w.scene().findObjectsOfType<TrafficCarController>().empty());
    sp.setMaxCars(-3);
    EXPECT_EQ(sp.maxCars(), 0);
}

// The game keeps traffic off its zones by layer: a copy takes the spawner's layer on its kinematic root and is
// never tagged as its template may be.
TEST(TrafficSpawner, CopiesTakeTheSpawnersLayerAndNoTag) {
    TestWorld w;
    GridWorld g = loadGrid(w, 4);
    for (auto& t : g.spawner->carTemplates) t->setTag("Vehicle");
    w.runFor(1);
    ASSERT_EQ(g.spawner->activeCars(), 4);
    for (TrafficCarController* c : g.spawner->cars()) {
        EXPECT_EQ(c->gameObject().layer(), kCarLayer);
        EXPECT_EQ(c->gameObject().tag(), "Untagged");
        EXPECT_EQ(c->obstacleLayers, 1u << kVehicleLayer);
        ASSERT_NE(c->getComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(c->getComponent<Rigidbody>()->isKinematic());
        EXPECT_TRUE(c->gameObject().activeSelf());
    }
}

// Without a focus of its own the spawner centres on the main camera: cars appear inside the ring around it and
// go once the camera moves beyond the removal distance, new ones filling the cap around its new place.
TEST(TrafficSpawner, FollowsTheMainCameraWithinItsRing) {
    TestWorld w;
    // loadGrid does not fit here: focus and distances have to be set inside the load callback,
    // before the spawner's first frame, so the seed is set by hand.
    w.engine().random().seed(3);
    GridWorld g;
    Camera* cam = nullptr;
    w.load([&](Scene& s) {
        g = gridWorld(s, 8);
        g.spawner->focus = nullptr;
        g.spawner->nearDistance = 20;
        g.spawner->farDistance = 90;
        g.spawner->removalDistance = 120;
        GameObject* c = s.createObject("Main Camera");
        c->setTag("MainCamera");
        c->transform().setPosition({-105, 0, -105});
        cam = c->addComponent<Camera>();
    });
    // Judges a car once, in the first frame it is seen: emplace reports false for a known car and
    // the loop moves on. Later distances say nothing about the ring, since cars drive on. The ring
    // of 20 to 90 is widened at both ends by a car length and one unit.
    auto checkRing = [&](std::map<const TrafficCarController*, bool>& seen) {
        for (TrafficCarController* c : g.spawner->cars()) {
            if (!seen.emplace(c, true).second) continue;
            float d = distance(c->transform().position(), cam->transform().position());
            EXPECT_GE(d, g.spawner->nearDistance - kCarSize.z - 1) << c->gameObject().name();
            EXPECT_LE(d, g.spawner->farDistance + kCarSize.z + 1) << c->gameObject().name();
        }
    };
    std::map<const TrafficCarController*, bool> seen;
    for (int i = 0; i < 64; ++i) {
        w.runFrames(1);
        checkRing(seen);
    }
    ASSERT_EQ(g.spawner->activeCars(), 8);
    // The jump from corner to corner is about 297 units. A car within some 90 of the old place is
    // then roughly 200 or more away, well past the removal distance of 120, and has to be gone
    // after a single frame.
    cam->transform().setPosition({105, 0, 105});
    w.runFrames(1);
    for (TrafficCarController* c : g.spawner->cars())
        EXPECT_LE(distance(c->transform().position(), cam->transform().position()), g.spawner->removalDistance);
    // Emptied first because the keys are addresses: a new car may get the address of a removed one
    // and would then be skipped.
    seen.clear();
    for (TrafficCarController* c : g.spawner->cars()) seen.emplace(c, true);
    for (int i = 0; i < 64; ++i) {
        w.runFrames(1);
        checkRing(seen);
    }
    EXPECT_EQ(g.spawner->activeCars(), 8);
}

TEST(TrafficSpawner, NightFlagReachesOldAndNewCars) {
    TestWorld w;
    GridWorld g = loadGrid(w, 6);
    TrafficSpawner& sp = *g.spawner;
    w.runFor(1);
    ASSERT_EQ(sp.activeCars(), 6);
    sp.setNight(true);
    for (TrafficCarController* c : sp.cars()) EXPECT_TRUE(c->night);
    sp.setMaxCars(10);
    w.runFor(1);
    ASSERT_EQ(sp.activeCars(), 10);
    for (TrafficCarController* c : sp.cars()) EXPECT_TRUE(c->night);
    sp.setNight(false);
    for (TrafficCarController* c : sp.cars()) EXPECT_FALSE(c->night);
}

// Half of the grid's lanes switched off, then destroyed (a map switch): their cars go at once, the spawner
// fills its cap on what is left and no car is ever on a lane that does not count.
TEST(TrafficSpawner, LostLanesLoseTheirCarsWhileSpawningGoesOn) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        TestWorld w;
        GridWorld g = loadGrid(w, 20);
        TrafficSpawner& sp = *g.spawner;
        w.runFor(3);
        ASSERT_EQ(sp.activeCars(), 20);
        std::vector<TrafficLane*> lost;
        std::vector<TrafficLane*> all = g.grid.roads;
        all.insert(all.end(), g.grid.connectors.begin(), g.grid.connectors.end());
        for (size_t i = 0; i < all.size(); i += 2) lost.push_back(all[i]);
        for (TrafficLane* l : lost) {
            if (destroy)
                w.scene().destroy(&l->gameObject());
            else
                l->gameObject().setActive(false);
        }
        // A destroyed lane gets one frame to go; a switched-off one gets none, so its cars must
        // have left before setActive returns. In the destroyed pass the pointers in lost must not
        // be followed after this.
        if (destroy) w.runFrames(1);
        for (TrafficCarController* c : sp.cars()) {
            ASSERT_TRUE(c->lane() && c->lane()->counts()) << c->gameObject().name();
            if (c->nextLane()) {
                ASSERT_TRUE(c->nextLane()->counts());
            }
        }
        for (int i = 0; i < 64 * 20; ++i) {
            w.runFrames(1);
            for (TrafficCarController* c : sp.cars()) ASSERT_TRUE(c->lane() && c->lane()->counts());
        }
        EXPECT_GT(sp.activeCars(), 0);
    }
}

TEST(TrafficSpawner, SameSeedSameTrafficAfterAMinute) {
    auto run = [](uint64_t seed) {
        TestWorld w;
        GridWorld g = loadGrid(w, 15, seed);
        w.runFor(60);
        std::vector<Vec3> out;
        for (TrafficCarController* c : g.spawner->cars()) out.push_back(c->transform().position());
        return out;
    };
    std::vector<Vec3> a = run(11), b = run(11), c = run(12);
    // Sizes are settled before the loop indexes both lists. Positions are compared exactly, so a
    // draw from outside the seeded source shows up, and the run with seed 12 guards against a seed
    // that has no effect.
    ASSERT_EQ(a.size(), 15u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    EXPECT_NE(a, c);
}

// Thirty cars for ten minutes of game time: no two boxes ever overlap, no two crossing connectors of a junction
// hold cars at once, and no car stands still for long.
TEST(TrafficSpawner, GridOfThirtyCarsKeepsMovingForTenMinutes) {
    TestWorld w;
    GridWorld g = loadGrid(w, 30);
    TrafficSpawner& sp = *g.spawner;
    std::map<const TrafficCarController*, std::pair<Vec3, double>> lastMove;
    double longestStand = 0;
    const int frames = 64 * 600;
    for (int i = 0; i < frames; ++i) {
        w.runFrames(1);
        std::vector<TrafficCarController*> cars = sp.cars();
        ASSERT_EQ(anyOverlap(cars), "") << "at " << w.engine().time().time << " s";
        for (TrafficLane* c : g.grid.connectors) {
            // A connector is free when both lists are empty; with nothing in cars() it may still
            // be held through tails().
            if (c->cars().empty() && c->tails().empty()) continue;
            for (auto& x : c->crossing)
                ASSERT_TRUE(x->cars().empty() && x->tails().empty())
                    << c->gameObject().name() << " and " << x->gameObject().name() << " at "
                    << w.engine().time().time << " s";
        }
        if (i % 64) continue;
        double now = w.engine().time().time;
        for (TrafficCarController* c : cars) {
            auto [it, added] = lastMove.emplace(c, std::make_pair(c->transform().position(), now));
            if (added) continue;
            // Distance is taken from the noted place, not from the last sample, so a slow car
            // still counts as moving. At 0.3 units a second it is 0.3, 0.6 and 0.9 away, then 1.2
            // in the fourth second, where place and time are noted afresh; its longest stand is 3
            // seconds.
            if (distance(it->second.first, c->transform().position()) > 1.0f) it->second = {c->transform().position(), now};
            longestStand = std::max(longestStand, now - it->second.second);
        }
    }
    EXPECT_EQ(sp.activeCars(), 30);
    EXPECT_LT(longestStand, 60.0) << "a car stood still for a minute: gridlock";
}
