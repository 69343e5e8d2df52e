// Map 1 full of traffic for ten minutes of game time: the cars keep moving and never stand in each other.
#include <gtest/gtest.h>

#include <map>

#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "tests/game/presentation/WorldFixture.h"

using engine::Vec3;

namespace {

struct Sample {
    Vec3 at;
    double time;
};

}  // namespace

class WorldTraffic : public testing::TestWithParam<int> {};

TEST_P(WorldTraffic, TenMinutesWithoutGridlockOrOverlap) {
    world_test::World w;
    auto* spawner = w.parts.spawner;
    ASSERT_TRUE(spawner);
    spawner->focus = w.parts.shared.worldSpawn;
    spawner->setMaxCars(GetParam());
    // Filled once the spawner has had time to place its cars (at most one a frame).
    w.world.runFor(30);
    EXPECT_GE(spawner->activeCars(), GetParam() * 2 / 3);

    std::map<engine::TrafficCarController*, Sample> last;
    int stuckWindows = 0, windows = 0, worstOverlap = 0;
    for (int second = 0; second < 600; ++second) {
        w.world.runFor(1);
        auto cars = spawner->cars();
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t j = i + 1; j < cars.size(); ++j) {
                Vec3 a = cars[i]->gameObject().transform().position(), b = cars[j]->gameObject().transform().position();
                // Closer than a car's width centre to centre: their bodies stand in each other.
                if (engine::distance(a, b) < 1.5f) ++worstOverlap;
            }
        if (second % 30 != 29) continue;
        // Every 30 s: of the cars seen 30 s ago and still there, most have moved on.
        int seen = 0, moved = 0;
        std::map<engine::TrafficCarController*, Sample> now;
        for (auto* car : cars) {
            Vec3 at = car->gameObject().transform().position();
            now[car] = {at, double(second)};
            if (auto it = last.find(car); it != last.end()) {
                ++seen;
                moved += engine::distance(it->second.at, at) > 10;
            }
        }
        if (seen > 0) {
            ++windows;
            stuckWindows += moved * 2 < seen;
        }
        last = std::move(now);
    }
    EXPECT_EQ(worstOverlap, 0);
    EXPECT_GT(windows, 10);
    EXPECT_EQ(stuckWindows, 0);
}

// The settings slider's top, and twice that.
INSTANTIATE_TEST_SUITE_P(Caps, WorldTraffic, testing::Values(15, 30));
