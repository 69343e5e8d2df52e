/*
 * Turns the stored centre lines into two independent outputs, the GPS graph and the traffic lanes.
 * Both begin by merging road ends that lie close together into numbered junctions, then walk each
 * road by arc length through the along() sampler. The results refer to each other by index into
 * the returned vector, so nodes and lanes must keep the position they were appended at. Nothing is
 * cached: each call works from the roads added so far, so add the roads first.
 */
#include "tools/worldgen/RoadNetwork.h"

#include <algorithm>
#include <cmath>

namespace worldgen {

using engine::Vec3;

namespace {

// Dropping the height lets road ends match in plan even when their heights differ, and keeps lane
// offsets level on slopes.
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Arc lengths of the graph nodes of a road: both ends and evenly between, close to the aimed spacing.
std::vector<float> nodeStations(float length) {
    // Rounds to the nearest count and uses one piece at least, so a very short road still gets
    // both ends. 100 m / 30 = 3.33 gives 3 pieces of 33.3 m and 4 stations.
    int pieces = std::max(1, int(std::lround(length / RoadNetwork::kNodeSpacing)));
    std::vector<float> s;
    for (int i = 0; i <= pieces; ++i) s.push_back(length * float(i) / float(pieces));
    return s;
}

struct LaneEnds {
    int road;
    bool forward;
    int lane;
};

}  // namespace

float RoadNetwork::length(const Road& road) {
    float l = 0;
    for (size_t i = 1; i < road.points.size(); ++i) l += engine::distance(road.points[i - 1], road.points[i]);
    return l;
}

// A quarter turn in plan: +Z gives +X. Normalising after the height is dropped keeps an offset its
// full length on a slope.
Vec3 RoadNetwork::right(Vec3 d) { return Vec3{d.z, 0, -d.x}.normalized(); }

Vec3 RoadNetwork::along(const Road& road, float distance, Vec3* direction) {
    const auto& p = road.points;
    for (size_t i = 1; i < p.size(); ++i) {
        float seg = engine::distance(p[i - 1], p[i]);
        // The last segment takes whatever distance is left, and the clamp below then pins
        // overshoot to the road's end and a negative distance to its start. At a point shared by
        // two segments the earlier one sets the direction.
        if (distance <= seg || i + 1 == p.size()) {
            if (direction) *direction = flat(p[i] - p[i - 1]).normalized();
            float t = seg > 0 ? std::clamp(distance / seg, 0.0f, 1.0f) : 0;
            return engine::math::lerp(p[i - 1], p[i], t);
        }
        distance -= seg;
    }
    // Reached only with fewer than two points, where no segment can give a direction.
    if (direction) *direction = Vec3::forward();
    return p.empty() ? Vec3{} : p.back();
}

// Returns the first junction within 0.5 m in plan, or appends the point as a new one. The first
// point seen fixes the junction's position and height.
int RoadNetwork::junctionOf(Vec3 p, std::vector<Vec3>& junctions) const {
    for (size_t i = 0; i < junctions.size(); ++i)
        if (engine::distance(flat(junctions[i]), flat(p)) < 0.5f) return int(i);
    junctions.push_back(p);
    return int(junctions.size() - 1);
}

std::vector<GraphNode> RoadNetwork::graph() const {
    std::vector<Vec3> junctions;
    std::vector<std::pair<int, int>> ends;
    for (const Road& r : roads_) ends.emplace_back(junctionOf(r.points.front(), junctions),
                                                   junctionOf(r.points.back(), junctions));
    std::vector<GraphNode> nodes;
    // Junctions go in first, so a junction's index is also its node id and the pairs in `ends` can
    // be linked directly.
    for (Vec3 j : junctions) nodes.push_back({j, {}});
    auto link = [&](int a, int b) {
        nodes[size_t(a)].neighbours.push_back(b);
        nodes[size_t(b)].neighbours.push_back(a);
    };
    for (size_t r = 0; r < roads_.size(); ++r) {
        auto stations = nodeStations(length(roads_[r]));
        int previous = ends[r].first;
        // The first and last stations are the junction nodes already made. A road of one piece
        // skips this loop and its ends are linked directly.
        for (size_t i = 1; i + 1 < stations.size(); ++i) {
            nodes.push_back({along(roads_[r], stations[i]), {}});
            int id = int(nodes.size() - 1);
            link(previous, id);
            previous = id;
        }
        link(previous, ends[r].second);
    }
    return nodes;
}

std::vector<Lane> RoadNetwork::lanes() const {
    std::vector<Lane> lanes;
    std::vector<Vec3> junctions;
    // Per junction: lanes arriving there and lanes leaving it, with the road they belong to.
    std::vector<std::vector<std::pair<int, int>>> arriving, leaving;
    auto at = [&](Vec3 p) {
        int j = junctionOf(p, junctions);
        // junctionOf may just have added a junction; both lists grow with it so that they share
        // its index.
        if (size_t(j) >= arriving.size()) arriving.resize(size_t(j) + 1), leaving.resize(size_t(j) + 1);
        return size_t(j);
    };
    for (size_t r = 0; r < roads_.size(); ++r) {
        const Road& road = roads_[r];
        const float l = length(road);
        // At the centre line's own points, so the lane runs on the road strip between them (a traffic car's
        // casts follow the lane at a small height over the road).
        std::vector<float> stations{kJunctionGap};
        float run = 0;
        for (size_t i = 1; i + 1 < road.points.size(); ++i) {
            run += engine::distance(road.points[i - 1], road.points[i]);
            // Points within 2 m of the end stations are dropped to avoid tiny steps. On a 150 m
            // road with points every 10 m the stations are 6, 10, 20 ... 140, 144.
            if (run > kJunctionGap + 2 && run < l - kJunctionGap - 2) stations.push_back(run);
        }
        stations.push_back(l - kJunctionGap);
        for (bool forward : {true, false}) {
            Lane lane;
            lane.name = road.name + (forward ? "_Ida" : "_Volta");
            lane.speedLimit = road.speedLimit;
            for (size_t i = 0; i < stations.size(); ++i) {
                // The return lane measures the same stations from the far end: 6 becomes 144 on a
                // 150 m road.
                float s = forward ? stations[i] : l - stations[i];
                Vec3 d;
                Vec3 c = along(road, s, &d);
                // Reversing the direction puts right() on the other side of the centre line, so
                // each lane lies to the right of its own travel.
                if (!forward) d = d * -1.0f;
                lane.waypoints.push_back(c + right(d) * kLaneOffset);
            }
            int id = int(lanes.size());
            lanes.push_back(std::move(lane));
            size_t from = at(forward ? road.points.front() : road.points.back());
            size_t to = at(forward ? road.points.back() : road.points.front());
            leaving[from].emplace_back(id, int(r));
            arriving[to].emplace_back(id, int(r));
        }
    }
    for (size_t j = 0; j < arriving.size(); ++j) {
        // Every road end adds one leaving lane, so a single one means no other road meets here.
        const bool deadEnd = leaving[j].size() == 1;
        for (auto [in, inRoad] : arriving[j])
            for (auto [out, outRoad] : leaving[j]) {
                // No U-turns at a real junction. Where four roads meet, 4 arriving lanes times 3
                // exits make 12 connectors.
                if (outRoad == inRoad && !deadEnd) continue;
                Lane c;
                c.name = lanes[size_t(in)].name + "_para_" + lanes[size_t(out)].name;
                c.connector = true;
                c.speedLimit = 8;
                c.waypoints = {lanes[size_t(in)].waypoints.back(), lanes[size_t(out)].waypoints.front()};
                c.successors = {out};
                // The size before the push is the connector's own id, so this must come before
                // push_back.
                lanes[size_t(in)].successors.push_back(int(lanes.size()));
                lanes.push_back(std::move(c));
            }
    }
    return lanes;
}

}  // namespace worldgen
