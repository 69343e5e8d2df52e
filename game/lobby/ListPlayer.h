#pragma once
// The players of the joined room, one entry each under InsideRoomPanel, the master client's in its colour
// (fixed when the entry is made). Made after Connexion, so its handling of a joined room comes second.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/client/NetCallbacks.h"

namespace game {

class TChat;

class ListPlayer : public engine::net::NetCallbacks {
public:
    engine::Ref<engine::GameObject> InsideRoomPanel;
    engine::Ref<engine::GameObject> PlayerListEntryPrefab;
    // Absent while not in a room.
    std::optional<std::map<int32_t, engine::Ref<engine::GameObject>>> playerListEntries;
    engine::Ref<TChat> chat;

    void onJoinedRoom() override;
    void onPlayerEntered(const engine::net::PlayerStamp& player) override;
    void onPlayerLeft(const engine::net::PlayerStamp& player) override;
    void onLeftRoom() override;
    // A lost connection leaves the room as well, without the lobby to join again.
    void onDisconnected(const std::string& cause) override;

private:
    void addEntry(const engine::net::PlayerStamp& player, bool unitScale);
    void leave();
};

}  // namespace game
