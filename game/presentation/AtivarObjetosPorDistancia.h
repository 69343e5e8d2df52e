#pragma once
// Of its objects only the one nearest to `player` is shown, and only while it is within `distanciaAtivar`.
// Inactive entries still count, so one comes back once it is the nearest within reach again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AtivarObjetosPorDistancia : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;
    float distanciaAtivar = 20;  // metres
    std::vector<engine::Ref<engine::GameObject>> objetos;

    void update() override;
};

}  // namespace game
