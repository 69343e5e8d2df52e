#pragma once
// The fuel tank of a truck. Only the advertisement refuel that the game shell calls exists so far; consumption
// and the engine binding are built with the road services.
#include "engine/core/Component.h"

namespace game {

class Gasolina : public engine::Component {
public:
    float capacity = 100;  // litres
    float amount = 100;    // litres

    // 10 litres more, limited to the capacity.
    void refuelAds();
};

}  // namespace game
