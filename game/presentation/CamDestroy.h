#pragma once
// A diagnostic: logs the root of its hierarchy when created and an error when its object is destroyed, both with
// itself as the entries' context.
#include "engine/core/Component.h"

namespace game {

class CamDestroy : public engine::Component {
public:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
