#pragma once
// A room entry's ten places: the first CountPlayer show the occupied picture, the others the template's.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerInRoomIcons : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> IconPlayer;
    std::shared_ptr<engine::Sprite> imgMember2;

    void InitIcon(int CountPlayer);
};

}  // namespace game
