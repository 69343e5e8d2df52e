#pragma once
// The tow service. Only the free tow that the advertisement reward calls exists so far; the pop-ups and the
// move to the nearest tow point are built with the road services.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Guincho : public engine::Component {
public:
    // Tow points of the active built-in map; the map switch hands them over.
    std::vector<engine::Ref<engine::GameObject>> pontosSpawn;

    void guinchoGratis();
};

}  // namespace game
