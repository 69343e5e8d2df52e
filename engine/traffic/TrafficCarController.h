#pragma once
// A traffic car: drives its lane at the lane's limit, keeps its gap to the car ahead by the intelligent-driver
// model, waits for an obstacle found by a cast along its path against `obstacleLayers` (the player's vehicles
// and driver: a kinematic car driving on would shove them), takes a successor lane by its own seeded draw at
// each lane end, and enters a junction connector only when no car is on a connector crossing it and the exit
// lane has room for it. It turns its wheels as it goes.
//
// Its root holds a kinematic Rigidbody and a BoxCollider (added when missing, the box fitted to the mesh
// below); the box's length along +Z is the car's length. Its place is the distance of its front along its lane
// (metres); the rear may still be on the lane before. A car whose lane or next lane stops counting is removed
// at once.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class TrafficLane;

class TrafficCarController : public Component {
public:
    TrafficCarController() = default;
    // A copy keeps the settings, not the place in the traffic.
    TrafficCarController(const TrafficCarController& o);

    // Intelligent-driver model: m/s^2, m/s^2, seconds, metres.
    float maxAcceleration = 2.0f;
    float comfortableDeceleration = 3.0f;
    float timeHeadway = 1.2f;
    float minimumGap = 2.0f;
    float lookAhead = 60.0f;  // metres of path searched for a leader or an obstacle
    uint32_t obstacleLayers = 0;
    // Seconds between obstacle casts; between them the last hit is carried along by the distance driven.
    float castInterval = 0.1f;
    bool night = false;

    std::vector<Ref<GameObject>> wheels;         // spun about their local X
    std::vector<Ref<GameObject>> steeredWheels;  // spun, and turned about their local Y (not also in `wheels`)
    float wheelRadius = 0.35f;                   // metres
    float maxSteerAngle = 35.0f;                 // degrees

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Puts the car on `lane` with its front `distance` metres along it. Called before the car is activated.
    void place(TrafficLane& lane, float distance, uint64_t seed);
    // Takes the car out of the traffic and destroys its object (hidden at once).
    void remove();
    // Forgets the lane its rear was still on (that lane going away).
    void dropTail();

    TrafficLane* lane() const { return lane_.get(); }
    TrafficLane* nextLane() const { return next_.get(); }
    float distance() const { return front_; }
    float speed() const { return speed_; }
    float length() const { return length_; }
    float width() const { return width_; }
    // Metres from the start of `lane` to this car's rear (negative while the rear is still on the lane before).
    float rearOn(const TrafficLane& lane) const;
    bool removed() const { return removed_; }

private:
    struct Gap {
        float metres;
        float leaderSpeed;
    };
    void link();
    void unlink();
    void chooseNext();
    bool mayEnter(const TrafficLane& connector) const;
    // The model's 2 * sqrt(acceleration * deceleration), m/s^2.
    float brakeScale();
    Gap gapAhead();
    Gap leaderOn(const TrafficLane& lane, float from, float offset) const;
    // Metres from the front to the first obstacle within `leader` metres, or below 0.
    float obstacleAhead(float leader);
    bool advance(float metres);
    Vec3 pathPoint(float distance) const;
    // Sets the pose from the path under the car; returns the steering angle (degrees) the path asks for.
    float pose();
    void setHeading(Vec3 levelUnitHeading);
    void turnWheels(float driven, float steer);

    // What every frame reads, of this car and of the cars behind it, first and together. The random source
    // (a few kilobytes, drawn from only at lane ends) is held apart, so that the cars, allocated side by side,
    // stay a few hundred bytes each.
    float front_ = 0, speed_ = 0;
    float length_ = 4.0f, width_ = 1.8f, height_ = 1.5f;
    float obstacle_ = -1;  // metres from the front to the last obstacle hit; below 0: none
    float sinceCast_ = 0;
    // brakeScale() and the two settings it was worked from (none yet: no number equals NaN).
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    float brakeScale_ = 0, brakeFrom_[2] = {kUnset, kUnset};
    Ref<TrafficLane> lane_, next_, tail_;
    size_t frontSegment_ = 0, rearSegment_ = 0;  // where on `lane_` the pose last found front and rear
    Vec3 heading_;  // the level unit heading last set on the root
    bool claimed_ = false;  // let into `next_`, a connector
    bool hasNext_ = false;  // a next lane was chosen: its loss removes the car
    bool placed_ = false;
    bool posed_ = false;  // the pose matches the place (a standing car is not posed again)
    bool registered_ = false;  // in its lanes' lists
    bool removed_ = false;
    float spin_ = 0, steer_ = 0;  // degrees
    Quat steerTurn_;
    Ref<Rigidbody> body_;
    PhysicsWorld* world_ = nullptr;  // the scene's, once found
    std::unique_ptr<Random> random_ = std::make_unique<Random>(0);
};

}  // namespace engine
