/*
 * Checks the geometry traffic relies on: positions and directions along a lane, which lanes count
 * as crossing, and how a built grid joins its roads. Lanes are made from waypoints by the fixture,
 * and crossings are marked only after all lanes concerned exist. No frames are run, so the results
 * must be ready as soon as the objects are built.
 */
#include <gtest/gtest.h>

#include "tests/common/TestWorld.h"
#include "tests/engine/traffic/TrafficFixture.h"

using namespace engine;
using namespace traffic_test;
using testing_support::TestWorld;

TEST(TrafficLane, PathRunsThroughItsChildrenInOrder) {
    TestWorld w;
    TrafficLane* l = lane(w.scene(), "L", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    EXPECT_FLOAT_EQ(l->length(), 20);
    struct Row {
        float at;
        Vec3 point, direction;
    };
    // Distances outside the lane are held to its ends, keeping the direction there. 15 is the
    // first leg of 10 and then 5 along the second.
    for (const Row& r : {Row{-5, {0, 0, 0}, {0, 0, 1}}, Row{5, {0, 0, 5}, {0, 0, 1}}, Row{15, {5, 0, 10}, {1, 0, 0}},
                         Row{25, {10, 0, 10}, {1, 0, 0}}}) {
        SCOPED_TRACE(r.at);
        Vec3 p = l->pointAt(r.at), d = l->directionAt(r.at);
        EXPECT_NEAR(distance(p, r.point), 0, 1e-4f);
        EXPECT_NEAR(distance(d, r.direction), 0, 1e-4f);
    }
}

TEST(TrafficLane, ConnectorsCrossWherePathsComeClose) {
    TestWorld w;
    Scene& s = w.scene();
    TrafficLane* north = lane(s, "N", {{0, 0, -10}, {0, 0, 10}});
    TrafficLane* south = lane(s, "S", {{-4, 0, 10}, {-4, 0, -10}});  // the other way, a lane's width aside
    TrafficLane* east = lane(s, "E", {{-10, 0, 0}, {10, 0, 0}});
    TrafficLane* turn = lane(s, "T", {{0, 0, -10}, {0, 0, -5}, {8, 0, -5}});  // leaves where N starts
    TrafficLane::markCrossings({north, south, east, turn}, 2.6f);
    auto crosses = [](TrafficLane* a, TrafficLane* b) {
        for (auto& c : a->crossing)
            if (c == b) return true;
        return false;
    };
    // These paths stay 4 apart, more than the 2.6 given, while a shared starting point counts as
    // crossing.
    EXPECT_FALSE(crosses(north, south));
    EXPECT_TRUE(crosses(north, east));
    EXPECT_TRUE(crosses(south, east));
    EXPECT_TRUE(crosses(north, turn));
    EXPECT_TRUE(crosses(turn, north));
    EXPECT_FALSE(crosses(south, turn));
    EXPECT_TRUE(north->junctionConnector);
}

TEST(TrafficGrid, EveryLaneLeadsOnAndNoConnectorTurnsBack) {
    TestWorld w;
    TrafficGridSettings settings;
    settings.columns = 3;
    settings.rows = 2;
    TrafficGrid grid = buildTrafficGrid(w.scene(), settings);
    // 3 x 2 junctions: 7 roads, two lanes each.
    EXPECT_EQ(grid.roads.size(), 14u);
    for (TrafficLane* road : grid.roads) {
        ASSERT_FALSE(road->successors.empty()) << road->gameObject().name();
        for (auto& c : road->successors) {
            ASSERT_TRUE(c->junctionConnector);
            ASSERT_EQ(c->successors.size(), 1u);
            // A turn back would give -1, a right angle 0 and straight on 1, so -0.5 separates the
            // first from the others.
            Vec3 back = road->directionAt(road->length()), on = c->successors[0]->directionAt(0);
            EXPECT_GT(dot(back, on), -0.5f) << c->gameObject().name();
        }
    }
    EXPECT_NE(grid.road(0, 0, 1, 0), nullptr);
    // Diagonal junctions are not neighbours, so no road joins them.
    EXPECT_EQ(grid.road(0, 0, 1, 1), nullptr);
}
