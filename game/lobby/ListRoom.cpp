/*
 * Keeps the lobby's room list in step with the reports of the service. Each update removes the
 * entries on screen, merges the reported rooms into the cache and rebuilds the entries from the
 * whole cache, so rooms absent from a report stay listed.
 */
#include "game/lobby/ListRoom.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/lobby/InitializeRoomStats.h"
#include "game/lobby/Template.h"

namespace game {

ListRoom* ListRoom::instance = nullptr;

void ListRoom::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ListRoom::ClearRoomListView() {
    for (RoomEntry& e : roomEntryList)
        if (e.obj) scene().destroy(e.obj.get());
    roomEntryList.clear();
}

// Shows the empty-list notice too, since no update may follow to do it.
void ListRoom::ClearCache() {
    ClearRoomListView();
    cacheRoomList.clear();
    if (Template* t = Template::instance) setShown(t->ListRoomEmpty, true);
}

void ListRoom::merge(const engine::net::RoomEntry& room) {
    auto cached = std::find_if(cacheRoomList.begin(), cacheRoomList.end(),
                               [&](const CachedRoom& c) { return c.name == room.name; });
    // A closed, hidden or removed room leaves the cache; if it was never cached, the report is
    // ignored.
    if (!room.open || !room.visible || room.removed) {
        if (cached != cacheRoomList.end()) cacheRoomList.erase(cached);
        return;
    }
    // Overwriting in place keeps a known room's position in the list; new ones go to the end.
    if (cached != cacheRoomList.end())
        *cached = {room.name, room.playerCount, room.maxPlayers, room};
    else
        cacheRoomList.push_back({room.name, room.playerCount, room.maxPlayers, room});
}

void ListRoom::showEntries() {
    if (!RoomListEntryPrefab || !RoomListContent) return;
    for (const CachedRoom& c : cacheRoomList) {
        engine::GameObject* entry = scene().instantiate(*RoomListEntryPrefab, RoomListContent.get());
        // Gives each entry normal size whatever scale the template carries.
        entry->transform().setLocalScale({1, 1, 1});
        entry->setActive(true);
        if (auto* stats = entry->getComponent<InitializeRoomStats>()) stats->Init(c.name, c.countplayer, c.maxplayer);
        roomEntryList.push_back({c.name, entry});
    }
}

void ListRoom::onRoomListUpdate(const std::vector<engine::net::RoomEntry>& entries) {
    ClearRoomListView();
    for (const auto& room : entries) merge(room);
    showEntries();
    // Judged by the cache, not by the report, which may hold only removals.
    if (Template* t = Template::instance) setShown(t->ListRoomEmpty, cacheRoomList.empty());
}

}  // namespace game
