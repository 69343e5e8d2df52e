#pragma once
// On each accessory template of the workshop catalogue: the picture of its catalogue card.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"

namespace game {

class ConfigAcessorio : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> imgObj;
    // Nothing reads it: the card shows the template's object name.
    std::string nameobj;
};

}  // namespace game
