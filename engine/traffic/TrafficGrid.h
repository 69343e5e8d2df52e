#pragma once
// Builds a rectangular grid of two-way roads for traffic: junctions every `spacing` metres, a lane each way on
// every road (driven on the right), and at each junction a connector from every arriving lane to every leaving
// lane but the way back, curved through the junction and marked crossing where the paths meet.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class TrafficLane;

struct TrafficGridSettings {
    int columns = 4;  // junctions along X
    int rows = 4;     // junctions along Z
    float spacing = 80.0f;          // metres between junction centres
    float laneOffset = 2.0f;        // metres from the road's middle to a lane
    float junctionRadius = 9.0f;    // metres from a junction centre to where its lanes end
    float waypointSpacing = 20.0f;  // metres between the waypoints of a road lane
    float roadSpeed = 13.9f;        // m/s
    float turnSpeed = 6.0f;         // m/s on a turning connector
    float crossingClearance = 2.6f; // metres: connectors closer than this cross
    Vec3 origin;                    // the first junction's centre
};

struct TrafficGrid {
    GameObject* root = nullptr;
    std::vector<TrafficLane*> roads;       // road lanes, both ways of every road
    std::vector<TrafficLane*> connectors;  // every junction's connectors
    std::vector<std::vector<TrafficLane*>> junctions;  // connectors by junction, row by row
    // The road lane from junction (column, row) to a neighbouring one, or null.
    TrafficLane* road(int fromColumn, int fromRow, int toColumn, int toRow) const;
    TrafficGridSettings settings;
    // Road lanes leaving each junction (row * columns + column), four a junction: towards +X, -X, +Z, -Z.
    std::vector<TrafficLane*> leaving;
};

TrafficGrid buildTrafficGrid(Scene& scene, const TrafficGridSettings& settings, GameObject* parent = nullptr);

}  // namespace engine
