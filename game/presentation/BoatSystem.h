#pragma once
// A boat that sails a loop of waypoints with spinning propellers. Only the fields the world fills exist so far;
// the sailing comes with the world objects' behaviour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BoatSystem : public engine::Component {
public:
    float speedBoat = 0;  // metres per second
    float rotacaoSuave = 0;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float timeToStart = 0;  // seconds
    std::vector<engine::Ref<engine::GameObject>> engines;
};

}  // namespace game
