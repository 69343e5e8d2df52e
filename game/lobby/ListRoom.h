#pragma once
// The lobby's room list: a cache of the known rooms, one record per name in the order first reported, and
// the entries on screen made from it at every update. The one instance is ListRoom::instance.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/client/NetCallbacks.h"

namespace game {

struct CachedRoom {
    std::string name;
    int32_t countplayer = 0;
    int32_t maxplayer = 0;
    engine::net::RoomEntry rInfo;
};

struct RoomEntry {
    std::string name;
    engine::Ref<engine::GameObject> obj;
};

class ListRoom : public engine::net::NetCallbacks {
public:
    static ListRoom* instance;

    std::vector<CachedRoom> cacheRoomList;
    std::vector<RoomEntry> roomEntryList;
    engine::Ref<engine::GameObject> RoomListContent;
    engine::Ref<engine::GameObject> RoomListEntryPrefab;

    ListRoom() { instance = this; }
    void onDestroy() override;

    void onRoomListUpdate(const std::vector<engine::net::RoomEntry>& entries) override;
    void onJoinedRoom() override { ClearCache(); }
    void onDisconnected(const std::string&) override { ClearCache(); }

    void ClearRoomListView();
    // Forgets every room and its entry: on leaving the lobby, joining a room and losing the connection.
    void ClearCache();

private:
    void merge(const engine::net::RoomEntry& room);
    void showEntries();
};

}  // namespace game
