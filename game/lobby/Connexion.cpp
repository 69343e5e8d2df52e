/*
 * Drives the lobby from login to joined room: button handlers send requests to the NetClient
 * service, and its callbacks switch the panels of the shared Template when the answers arrive.
 * Connecting leads to joining the lobby, and from there rooms are created or joined by name. A
 * refresh takes two steps, leaving the lobby at once and rejoining from update when the client is
 * ready. The client and the Template are looked up at each use and may be absent.
 */
#include "game/lobby/Connexion.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/client/CodeDraw.h"
#include "engine/net/client/NetClient.h"
#include "game/lobby/ListRoom.h"
#include "game/lobby/QuorvexStatus.h"
#include "game/lobby/ShownText.h"
#include "game/lobby/Template.h"

namespace game {

using engine::Log;

Connexion* Connexion::instance = nullptr;

namespace {
// An unnamed room's code: at least 100000 and below 999999.
constexpr uint32_t kLowestCode = 100000, kHighestCode = 999998;
}  // namespace

void Connexion::onDestroy() {
    NetCallbacks::onDestroy();
    // A newer instance may already have taken the pointer, and it must not be cleared by the older
    // one's end.
    if (instance == this) instance = nullptr;
}

engine::net::NetClient* Connexion::client() const { return engine().service<engine::net::NetClient>(); }

// Fills in a random driver name as a default and binds the create and join buttons. Without a
// Template only the player count is set.
void Connexion::start() {
    if (auto* c = client()) nbrPlayersInLobby = int32_t(c->playerCount());
    Template* t = Template::instance;
    if (!t) return;
    if (t->PlayerNameInput) t->PlayerNameInput->setText("Chofer " + std::to_string(engine().random().range(1000, 9999)));
    if (t->CreateRoomButton) t->CreateRoomButton->onClick.addListener(*this, [this] { OnCreateRoomButtonClicked(); });
    if (t->JoinRoomButton) t->JoinRoomButton->onClick.addListener(*this, [this] { JoinRoomByCode(); });
}

// An empty name stops here, before any panel changes, so the player can correct it and try again.
void Connexion::OnLoginButtonClicked() {
    Template* t = Template::instance;
    auto* c = client();
    if (!t || !t->PlayerNameInput || !c) return;
    const std::string name = t->PlayerNameInput->text();
    if (name.empty()) {
        Log::error("Player Name is invalid.");
        return;
    }
    c->setNickname(name);
    // The panels first: a connection that cannot even open reports at once and brings the input panel back.
    setShown(t->InputPanel, false);
    setShown(t->LoadingPanel, true);
    c->connect();
}

// Without a client the last known count is shown again.
void Connexion::showPlayerCount() {
    if (auto* c = client()) nbrPlayersInLobby = int32_t(c->playerCount());
    if (Template* t = Template::instance; t && t->NbrPlayers) t->NbrPlayers->setText(lobby::twoDigits(nbrPlayersInLobby));
}

// Called on connecting and again on joining the lobby; repeating it is harmless because it only
// sets panels to fixed states.
void Connexion::enterLobbyScreen() {
    Template* t = Template::instance;
    if (!t) return;
    setShown(t->LoginPanel, false);
    setShown(t->LoadingPanel, false);
    setShown(t->ListRoomPanel, true);
}

void Connexion::onConnected() {
    enterLobbyScreen();
    if (auto* c = client()) c->joinLobby();
    showPlayerCount();
}

void Connexion::onJoinedLobby() {
    // Rooms can be created only from the lobby, so this undoes the disabling done by a create
    // request.
    if (Template* t = Template::instance; t && t->BtnCreatRoom) t->BtnCreatRoom->setInteractable(true);
    enterLobbyScreen();
}

// Empties the list and asks for the lobby again, so that the rooms are reported afresh.
void Connexion::OnRefreshButtonClicked() {
    auto* c = client();
    if (!c) return;
    c->leaveLobby();
    if (ListRoom::instance) ListRoom::instance->ClearCache();
    showPlayerCount();
    rejoinLobby_ = true;
    // Tries at once, in case the client is already back in the Connected state; otherwise the
    // later frames do it.
    update();
}

void Connexion::update() {
    if (!rejoinLobby_) return;
    auto* c = client();
    // A connection lost while waiting drops the request, so it cannot fire after a later login.
    if (!c || !c->isConnected()) {
        rejoinLobby_ = false;
    } else if (c->state() == engine::net::NetClientState::Connected) {
        // Cleared before joining so that the join is sent once, not every frame.
        rejoinLobby_ = false;
        c->joinLobby();
    }
}

void Connexion::OnCreateRoomButtonClicked() {
    Template* t = Template::instance;
    auto* c = client();
    if (!t || !c) return;
    std::string name = t->RoomNameInput ? t->RoomNameInput->text() : "";
    // A room left unnamed gets a six-digit code, which others can type in to join it.
    if (name.empty()) name = std::to_string(engine::net::CodeDraw::between(kLowestCode, kHighestCode));
    const bool isPrivate = t->PrivateRoomToggle && t->PrivateRoomToggle->isOn();
    const int index = t->MaxPlayersDropdown ? t->MaxPlayersDropdown->value() : 0;
    // The dropdown starts at two players: index 0 gives 2, index 3 gives 5, and anything above
    // index 8 stays at 10.
    const int maximum = std::clamp(index + 2, 2, 10);
    c->createRoom(name, maximum, !isPrivate, true);
    if (t->NbrPlayers) t->NbrPlayers->setText("00");
    // Blocks a second request while this one is pending; a failure or the next lobby join enables
    // the button again.
    if (t->BtnCreatRoom) t->BtnCreatRoom->setInteractable(false);
    Log::info("Sala criada: ", name, " | Máx players: ", maximum, isPrivate ? " (Privada)" : " (Pública)");
}

void Connexion::JoinRoomByCode() {
    Template* t = Template::instance;
    // A missing Template or input field counts as an empty code and ends in the same error.
    const std::string code = t && t->JoinRoomCodeInput ? t->JoinRoomCodeInput->text() : "";
    if (code.empty()) {
        Log::error("Código ou nome da sala inválido!");
        return;
    }
    theJoinRoom(code);
}

void Connexion::theJoinRoom(const std::string& roomName) {
    if (auto* c = client()) c->joinRoom(roomName);
}

void Connexion::OnLeaveGameButtonClicked() {
    if (auto* c = client()) c->leaveRoom();
}

// Clears the whole lobby screen, RoomPanel included; ListPlayer handles the same event afterwards
// and shows RoomPanel again.
void Connexion::onJoinedRoom() {
    Template* t = Template::instance;
    if (t) {
        setShown(t->LoginPanel, false);
        setShown(t->LoadingPanel, false);
        setShown(t->ListRoomPanel, false);
        setShown(t->RoomPanel, false);
        setShown(t->canvasMultiplayer, false);
    }
    auto* c = client();
    Log::info("Entrou na sala: ", c ? c->nickname() : std::string());
}

// Brings back the login screen from any state, including from inside a room, where the lobby
// canvas was off.
void Connexion::onDisconnected(const std::string& cause) {
    Template* t = Template::instance;
    if (t) {
        setShown(t->LoadingPanel, false);
        setShown(t->ListRoomPanel, false);
        setShown(t->RoomPanel, false);
        setShown(t->InputPanel, true);
        setShown(t->LoginPanel, true);
        setShown(t->canvasMultiplayer, true);
    }
    if (status) status->showCause(cause.empty() ? "Disconnected" : cause);
    Log::warning("Lobby connection lost: ", cause.empty() ? "no reason given" : cause);
}

void Connexion::onCreateRoomFailed(const std::string& reason) {
    if (Template* t = Template::instance; t && t->BtnCreatRoom) t->BtnCreatRoom->setInteractable(true);
    Log::warning("Room not created: ", reason);
}

// Enables the create button as well, as a failed join leaves the player in the lobby.
void Connexion::onJoinRoomFailed(const std::string& reason) {
    if (Template* t = Template::instance; t && t->BtnCreatRoom) t->BtnCreatRoom->setInteractable(true);
    Log::warning("Room not joined: ", reason);
}

}  // namespace game
