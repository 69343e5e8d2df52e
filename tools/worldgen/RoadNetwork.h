#pragma once
// The roads of one map as centre lines with heights, and what follows from them: the road graph for the GPS
// (a node every 20-40 m and at every junction, linked both ways) and the traffic lanes (one each way, right-hand
// traffic, joined across junctions by connectors; a dead end turns back into its own road).
#include <string>
#include <vector>

#include "tools/worldgen/Layout.h"

namespace worldgen {

struct Road {
    std::string name;
    // Centre line, points at most 10 m apart; both ends are junctions or dead ends.
    std::vector<engine::Vec3> points;
    float speedLimit = 13.9f;  // metres per second
};

class RoadNetwork {
public:
    static constexpr float kHalfWidth = 4;     // metres from the centre line to the edge
    static constexpr float kLaneOffset = 2;    // metres from the centre line to a lane
    static constexpr float kNodeSpacing = 30;  // aimed spacing of graph nodes, metres
    static constexpr float kJunctionGap = 6;   // metres a lane stops short of a junction

    void add(Road road) { roads_.push_back(std::move(road)); }
    const std::vector<Road>& roads() const { return roads_; }

    std::vector<GraphNode> graph() const;
    std::vector<Lane> lanes() const;
    // The point `distance` metres along the road's centre line, and the unit direction there.
    static engine::Vec3 along(const Road& road, float distance, engine::Vec3* direction = nullptr);
    static float length(const Road& road);
    // Right of a direction in the ground plane (left-handed, Y up).
    static engine::Vec3 right(engine::Vec3 direction);

private:
    int junctionOf(engine::Vec3 p, std::vector<engine::Vec3>& junctions) const;

    std::vector<Road> roads_;
};

}  // namespace worldgen
