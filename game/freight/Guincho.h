#pragma once
// The tow service. Only the free tow that the advertisement reward calls exists so far; the pop-ups and the
// move to the nearest tow point are built with the road services.
#include "engine/core/Component.h"

namespace game {

class Guincho : public engine::Component {
public:
    void guinchoGratis();
};

}  // namespace game
