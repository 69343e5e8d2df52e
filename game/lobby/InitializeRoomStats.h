#pragma once
// One room entry of the lobby's list: the room's name, its player count and its ten places.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerInRoomIcons;

class InitializeRoomStats : public engine::Component {
public:
    engine::Ref<engine::Text> TitleRoom;
    engine::Ref<engine::Text> Slogan;
    engine::Ref<PlayerInRoomIcons> IconsPlayer;
    // The room name used to join, as the service gave it.
    std::string TitleRoom2;

    void Init(const std::string& NameRoom, int CountPlayer, int MaxPlayer);
    void ClickedJoinRoom();
};

}  // namespace game
