#pragma once
// A traffic car's day and night bodies. Only the fields the world fills exist so far; switching them by the
// car's night flag comes with the lighting.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class VehicleLights : public engine::Component {
public:
    engine::Ref<engine::GameObject> bodyNight;
    engine::Ref<engine::GameObject> bodyDay;
};

}  // namespace game
