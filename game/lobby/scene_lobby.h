#pragma once
// The lobby's part of the scene: the lobby canvas with its record `Template`, the room panel with the player
// list and the chat, the status line, the player count timer, the networked truck's template and its button.
// Connexion is made before ListPlayer, so it handles the joining of a room first. What the wiring needs is
// returned: it registers the truck template with the client, puts the truck button into the dealership menu
// and the lobby button into the main menu, and gives the truck system the records and cameras.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

class Template;
class Connexion;
class ListRoom;
class ListPlayer;
class TChat;
class QuorvexStatus;
class TimerNbrPlayers;
class SelectTruckSystem;

struct LobbyScene {
    Template* templ = nullptr;
    Connexion* connexion = nullptr;
    ListRoom* listRoom = nullptr;
    ListPlayer* listPlayer = nullptr;
    TChat* chat = nullptr;
    QuorvexStatus* status = nullptr;
    TimerNbrPlayers* timer = nullptr;
    SelectTruckSystem* selectTruck = nullptr;
    engine::GameObject* canvasMultiplayer = nullptr;
    engine::GameObject* roomPanel = nullptr;
    // Inactive, parked below the world; registered with the client under its object name.
    engine::GameObject* truckTemplate = nullptr;
    // Opens the lobby (or the room panel while in a room); for the main menu.
    engine::Button* btnMultiplayer = nullptr;
    // Runs SelectTruckSystem::SpawnOnlineTruckScene; for the dealership menu.
    engine::Button* btnOnlineTruck = nullptr;
};

// The chat object's view identity, the same for every player.
inline constexpr uint32_t kChatViewId = 1;

LobbyScene buildLobbyScene(engine::Scene& scene);
// The pictures read from the content folder for the lobby.
std::vector<std::string> lobbyPictureNames();

}  // namespace game
