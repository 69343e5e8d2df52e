#pragma once
// One room entry of the lobby's list: the room's name, its player count and its ten places.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerInRoomIcons;

class InitializeRoomStats : public engine::Component {
public:
    engine::Ref<engine::Text> TitleRoom;
    engine::Ref<engine::Text> Slogan;
    engine::Ref<PlayerInRoomIcons> IconsPlayer;
    // Init makes the entry listen to its own button: a listener set on the template would join the template's
    // room (none) from every entry made from it.
    engine::Ref<engine::Button> BtnJoin;
    // The room name used to join, as the service gave it.
    std::string TitleRoom2;

    void Init(const std::string& NameRoom, int CountPlayer, int MaxPlayer);
    void ClickedJoinRoom();
};

}  // namespace game
