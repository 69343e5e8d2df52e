#pragma once
// A boat that sails a loop of waypoints with spinning propellers: it waits `timeToStart` seconds, sails to each
// waypoint in turn, then waits again at the last one and starts over from the first.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class BoatSystem : public engine::Component {
public:
    float speedBoat = 0;  // metres per second
    // Turn rate factor: the share of the remaining turn taken per second.
    float rotacaoSuave = 0;
    int32_t waypointAtual = 0;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float timeToStart = 0;  // seconds
    // Seconds since the last (re)start.
    float time = 0;
    float speed = 200;  // degrees per second, the propellers' spin
    std::vector<engine::Ref<engine::GameObject>> engines;

    void update() override;

private:
    void sail(engine::Vec3 target, float dt);

    // The propellers' spin axis in their own frame.
    engine::Vec3 axis{0, 0, 1};
};

}  // namespace game
