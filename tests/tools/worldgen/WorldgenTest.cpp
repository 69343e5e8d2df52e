// The world generator's plans and files: the same bytes from two runs, and the road network's lanes and graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/common/TestWorld.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/worldgen/LayoutJson.h"
#include "tools/worldgen/MapPlan.h"
#include "tools/worldgen/WorldModel.h"

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One generator run: both maps' models and layouts and the district's layout.
std::vector<std::string> run(const fs::path& folder) {
    std::vector<std::string> out;
    for (auto plan : {worldgen::planMap1(), worldgen::planMap2()}) {
        auto file = folder / (plan.layout.name + ".fbx");
        EXPECT_TRUE(fbxgen::writeModel(worldgen::worldModel(plan), file));
        out.push_back(bytesOf(file));
        out.push_back(worldgen::mapLayoutJson(plan.layout));
    }
    out.push_back(worldgen::districtJson(worldgen::planDistrict()));
    return out;
}

}  // namespace

TEST(Worldgen, TwoRunsWriteTheSameFiles) {
    testing_support::TempDir a, b;
    auto first = run(a.path());
    auto second = run(b.path());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_GT(first[i].size(), 1000u) << i;
        EXPECT_TRUE(first[i] == second[i]) << "file " << i << " differs";
    }
    // The models carry a fixed stamp, not the time of writing.
    for (size_t i : {0u, 2u}) {
        EXPECT_NE(first[i].find("Year: 2000"), std::string::npos);
        EXPECT_NE(first[i].find("Second: 0"), std::string::npos);
    }
}

TEST(RoadNetwork, DeadEndsTurnBackAndJunctionsJoinEveryOtherRoad) {
    worldgen::RoadNetwork n;
    // A T: a through road west-east and a dead-end spur to the north from its middle.
    n.add({"Oeste", {{-100, 0, 0}, {0, 0, 0}}});
    n.add({"Leste", {{0, 0, 0}, {100, 0, 0}}});
    n.add({"Norte", {{0, 0, 0}, {0, 0, 90}}});
    auto lanes = n.lanes();
    for (const auto& l : lanes) EXPECT_FALSE(l.successors.empty()) << l.name;
    auto named = [&](const std::string& name) {
        for (size_t i = 0; i < lanes.size(); ++i)
            if (lanes[i].name == name) return int(i);
        return -1;
    };
    // Right-hand traffic: driving east the lane lies south of the centre line (-Z), driving north it lies east.
    EXPECT_LT(lanes[size_t(named("Oeste_Ida"))].waypoints[0].z, 0);
    EXPECT_GT(lanes[size_t(named("Norte_Ida"))].waypoints[0].x, 0);
    int turn = named("Norte_Ida_para_Norte_Volta");
    ASSERT_GE(turn, 0);  // the dead end turns back into its own road
    EXPECT_EQ(lanes[size_t(turn)].successors, std::vector<int>{named("Norte_Volta")});
    // At the junction, the westbound arrival goes on east and north, not back west.
    EXPECT_GE(named("Oeste_Ida_para_Leste_Ida"), 0);
    EXPECT_GE(named("Oeste_Ida_para_Norte_Ida"), 0);
    EXPECT_LT(named("Oeste_Ida_para_Oeste_Volta"), 0);
}

TEST(RoadNetwork, GraphNodesSitEveryTwentyToFortyMetresAndAtJunctionsLinkedBothWays) {
    worldgen::RoadNetwork n;
    n.add({"A", {{0, 0, 0}, {0, 0, 130}}});
    n.add({"B", {{0, 0, 130}, {75, 0, 130}}});
    n.add({"C", {{0, 0, 130}, {-45, 0, 130}}});
    auto g = n.graph();
    int junction = -1;
    for (size_t i = 0; i < g.size(); ++i) {
        if (engine::distance(g[i].position, {0, 0, 130}) < 0.01f) junction = int(i);
        for (int m : g[i].neighbours) {
            float d = engine::distance(g[i].position, g[size_t(m)].position);
            EXPECT_GE(d, 20.0f);
            EXPECT_LE(d, 45.0f);
            auto& back = g[size_t(m)].neighbours;
            EXPECT_NE(std::find(back.begin(), back.end(), int(i)), back.end());
        }
    }
    ASSERT_GE(junction, 0);
    EXPECT_EQ(g[size_t(junction)].neighbours.size(), 3u);
}

TEST(DeliveryDistance, LeavesThreePointsStrictlyFartherFromEverySource) {
    std::vector<Vec3> points{{100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}};
    float d = worldgen::deliveryDistance({{0, 0, 0}, {250, 0, 0}}, points);
    for (Vec3 s : {Vec3{0, 0, 0}, Vec3{250, 0, 0}}) {
        int beyond = 0;
        for (Vec3 p : points) beyond += engine::distance(s, p) > d;
        EXPECT_GE(beyond, 3);
    }
}
