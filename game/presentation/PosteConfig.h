#pragma once
// A street lamp's record of its lights (data only).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class PosteConfig : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> luzes;
};

}  // namespace game
