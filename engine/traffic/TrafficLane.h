#pragma once
// One way of one road: its ordered children are its waypoints (world positions read when the lane starts or
// when `rebuildPath` is called), driven at `speedLimit` (metres per second) and followed by one of `successors`.
// A junction connector is a lane too, told which connectors of its junction cross it: a car enters a connector
// only while none of those holds a car.
//
// A lane counts only while it is active and enabled. Switched off or destroyed it takes every car on it, or
// heading onto it, with it at once. The cars it lists are those registered by their own controllers, which
// leave the list before they go, so the lane never holds a dead car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class TrafficCarController;

class TrafficLane : public Component {
public:
    TrafficLane() = default;
    // A copy keeps the fields and leaves the cars behind.
    TrafficLane(const TrafficLane& o)
        : Component(o), speedLimit(o.speedLimit), successors(o.successors), junctionConnector(o.junctionConnector),
          crossing(o.crossing) {}

    float speedLimit = 13.9f;  // m/s
    std::vector<Ref<TrafficLane>> successors;
    bool junctionConnector = false;
    std::vector<Ref<TrafficLane>> crossing;  // connectors of the same junction whose paths meet this one

    void start() override;
    void onDisable() override;

    bool counts() const;
    void rebuildPath();
    float length() const;
    // The point `distance` metres along the path (clamped to its ends) and the path's direction there.
    Vec3 pointAt(float distance) const;
    Vec3 directionAt(float distance) const;
    const std::vector<Vec3>& path() const { return points_; }

    // What the cars' controllers keep up to date.
    const std::vector<TrafficCarController*>& cars() const { return cars_; }
    const std::vector<TrafficCarController*>& tails() const { return tails_; }
    const std::vector<TrafficCarController*>& incoming() const { return incoming_; }
    // A car on it, a car's rear still on it, or a car that has been let in and is on its way.
    bool occupied() const { return !cars_.empty() || !tails_.empty() || claims_ > 0; }
    // Metres from the start of the lane to the rear of its last car (the whole length when none is on it).
    float freeSpaceAtStart() const;

    // Marks as crossing every pair of `connectors` whose paths come closer than `clearance` metres.
    static void markCrossings(const std::vector<TrafficLane*>& connectors, float clearance);

private:
    friend class TrafficCarController;
    void ensurePath() const;
    size_t segmentAt(float distance) const;
    // segmentAt for a distance at or past the start of segment `hint` (a car's last answer on this lane),
    // found by stepping on from there; otherwise by the search.
    size_t segmentFrom(float distance, size_t hint) const;
    // pointAt on segment `segment` (of a path of two waypoints or more).
    Vec3 pointOnSegment(float distance, size_t segment) const;

    mutable std::vector<Vec3> points_;
    mutable std::vector<float> cumulative_;  // metres from the first waypoint to each waypoint
    // Each segment's unit heading in the ground plane; zero for a segment (nearly) upright.
    mutable std::vector<Vec3> levelHeadings_;
    std::vector<TrafficCarController*> cars_, tails_, incoming_;
    int claims_ = 0;
};

}  // namespace engine
