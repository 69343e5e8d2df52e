#pragma once
// Login, the lobby, creating, joining and leaving rooms. The one instance is Connexion::instance. It is made
// before the player list, so it handles the joining of a room first.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/client/NetCallbacks.h"

namespace engine::net {
class NetClient;
}

namespace game {

class QuorvexStatus;

class Connexion : public engine::net::NetCallbacks {
public:
    static Connexion* instance;

    int32_t nbrPlayersInLobby = 0;
    // Where a lost connection's cause is written.
    engine::Ref<QuorvexStatus> status;

    Connexion() { instance = this; }
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnLoginButtonClicked();
    void OnRefreshButtonClicked();
    void OnCreateRoomButtonClicked();
    void JoinRoomByCode();
    void theJoinRoom(const std::string& roomName);
    void OnLeaveGameButtonClicked();

    void onConnected() override;
    void onDisconnected(const std::string& cause) override;
    void onJoinedLobby() override;
    void onJoinedRoom() override;
    void onCreateRoomFailed(const std::string& reason) override;
    void onJoinRoomFailed(const std::string& reason) override;

private:
    engine::net::NetClient* client() const;
    void showPlayerCount();
    void enterLobbyScreen();

    // Refresh leaves the lobby; the client takes the next join once the service has let it go.
    bool rejoinLobby_ = false;
};

}  // namespace game
