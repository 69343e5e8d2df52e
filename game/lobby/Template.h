#pragma once
// The record of the lobby's panels and controls, filled by the scene. The one instance is Template::instance.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class Template : public engine::Component {
public:
    static Template* instance;

    engine::Ref<engine::GameObject> InputPanel;
    engine::Ref<engine::InputField> PlayerNameInput;
    engine::Ref<engine::GameObject> LoginPanel;
    engine::Ref<engine::GameObject> ListRoomPanel;
    engine::Ref<engine::GameObject> ListRoomEmpty;
    engine::Ref<engine::Text> NbrPlayers;
    engine::Ref<engine::Button> BtnCreatRoom;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> RoomPanel;
    engine::Ref<engine::Text> TitleRoom;
    engine::Ref<engine::Text> ChatText;
    engine::Ref<engine::InputField> RoomNameInput;
    engine::Ref<engine::Toggle> PrivateRoomToggle;
    engine::Ref<engine::Button> CreateRoomButton;
    // Option index i means i + 2 players.
    engine::Ref<engine::Dropdown> MaxPlayersDropdown;
    engine::Ref<engine::InputField> JoinRoomCodeInput;
    engine::Ref<engine::Button> JoinRoomButton;
    engine::Ref<engine::GameObject> canvasMultiplayer;

    Template() { instance = this; }
    void onDestroy() override;
};

// Shows or hides a referenced object that may be missing from the scene.
inline void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace game
