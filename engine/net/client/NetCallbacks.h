#pragma once
// The multiplayer client's callback base. While enabled, an instance is registered with the scene engine's
// NetClient and receives the client's callbacks on the main thread, one at a time, in the order the
// components were created.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/protocol/NetMessages.h"

namespace engine::net {

class NetCallbacks : public Component {
public:
    NetCallbacks();
    NetCallbacks(const NetCallbacks& other);
    void onEnable() override;
    void onDisable() override;

    virtual void onConnected() {}
    // Also for a connection that never opened; `cause` is the server's reason when it gave one.
    virtual void onDisconnected(const std::string& /*cause*/) {}
    virtual void onJoinedLobby() {}
    // The full list once on joining the lobby, then the changes (a removed entry leaves the list).
    virtual void onRoomListUpdate(const std::vector<RoomEntry>& /*entries*/) {}
    virtual void onJoinedRoom() {}
    virtual void onCreateRoomFailed(const std::string& /*reason*/) {}
    virtual void onJoinRoomFailed(const std::string& /*reason*/) {}
    virtual void onPlayerEntered(const PlayerStamp& /*player*/) {}
    virtual void onPlayerLeft(const PlayerStamp& /*player*/) {}
    virtual void onMasterSwitched(const PlayerStamp& /*newMaster*/) {}
    virtual void onLeftRoom() {}

    uint64_t creationOrder() const { return creationOrder_; }

private:
    uint64_t creationOrder_;
};

}  // namespace engine::net
