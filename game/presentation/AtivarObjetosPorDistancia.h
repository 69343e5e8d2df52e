#pragma once
// Of its objects only the one nearest to `player` is shown. Only the fields the world fills exist so far.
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
};

}  // namespace game
