#pragma once
// Keeps up to `maxCars` traffic cars alive around a focus object (the main camera unless one is set): copies of
// its car templates (kept inactive; the copies are activated), spawned at most one a frame on a counting,
// non-connector lane with free space, between `nearDistance` and `farDistance` from the focus, and removed
// beyond `removalDistance`. The copies take `carLayer` on their root and `obstacleLayers` for their casts; they
// are never tagged. Its draws are seeded from the engine's Random when it starts.
//
// The night flag is copied to every car it has spawned and to each new one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class TrafficCarController;
class TrafficLane;

class TrafficSpawner : public Component {
public:
    TrafficSpawner() = default;
    // A copy keeps the settings, not the cars.
    TrafficSpawner(const TrafficSpawner& o);

    std::vector<Ref<GameObject>> carTemplates;
    Ref<GameObject> focus;
    float nearDistance = 60.0f;  // metres
    float farDistance = 200.0f;
    float removalDistance = 260.0f;
    int carLayer = 0;
    uint32_t obstacleLayers = 0;
    // Empty at start: every lane of the scene, inactive ones included (a map switched on later).
    std::vector<Ref<TrafficLane>> lanes;

    void awake() override;
    void start() override;
    void update() override;

    int maxCars() const { return maxCars_; }
    // Below 0 reads as 0. Lowering it removes the cars farthest from the focus first, at once.
    void setMaxCars(int cap);
    bool night() const { return night_; }
    void setNight(bool night);
    // Cars spawned and still in the traffic.
    std::vector<TrafficCarController*> cars();
    int activeCars();

private:
    void purge();
    bool focusPosition(Vec3& out);
    void removeFarthest(int count);
    void trySpawn();
    bool laneFree(const TrafficLane& lane, float front, float length) const;
    void spawn(GameObject& carTemplate, TrafficLane& lane, float front);

    std::vector<Ref<TrafficCarController>> cars_;
    Ref<Camera> camera_;
    double nextCameraLookUp_ = 0;  // game time, seconds
    Random random_{0};
    float spacing_ = 6.0f;  // metres: the longest template
    int maxCars_ = 10;
    bool night_ = false;
};

}  // namespace engine
