/*
 * Keeps one on-screen entry per player of the joined room, keyed by actor number. Joining builds
 * the entries from the client's player list, later arrivals and departures change single ones, and
 * leaving or disconnecting destroys them all. The optional map doubles as the mark of being in a
 * room.
 */
#include "game/lobby/ListPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/net/client/NetClient.h"
#include "engine/ui/Text.h"
#include "game/lobby/ShownText.h"
#include "game/lobby/TChat.h"
#include "game/lobby/Template.h"

namespace game {

namespace {
// The colour tag is put around the nickname after shownText, so that the tag itself is not
// processed as part of the name.
std::string entryText(const engine::net::PlayerStamp& p) {
    const std::string nick = lobby::shownText(p.nickname);
    return p.master ? "<color=#a52a2aff>" + nick + "</color>" : nick;
}
}  // namespace

// Does nothing without a prefab or panel. `unitScale` resets the scale after parenting, which is
// done for later arrivals but not for players listed on joining.
void ListPlayer::addEntry(const engine::net::PlayerStamp& player, bool unitScale) {
    if (!PlayerListEntryPrefab || !InsideRoomPanel) return;
    engine::GameObject* entry = scene().instantiate(*PlayerListEntryPrefab);
    entry->setParent(InsideRoomPanel.get(), true);
    if (unitScale) entry->transform().setLocalScale({1, 1, 1});
    entry->setActive(true);
    // The search includes inactive children, so a hidden label is filled too.
    if (auto* label = entry->getComponentInChildren<engine::Text>(true)) label->setText(entryText(player));
    (*playerListEntries)[int32_t(player.actor)] = entry;
}

void ListPlayer::onJoinedRoom() {
    Template* t = Template::instance;
    if (t) {
        setShown(t->ListRoomPanel, false);
        setShown(t->RoomPanel, true);
    }
    // Created before the client check, so the room counts as joined even if no entries can be
    // made.
    if (!playerListEntries) playerListEntries.emplace();
    auto* client = engine().service<engine::net::NetClient>();
    if (!client) return;
    for (const auto& p : client->players()) addEntry(p, false);
    if (t && t->TitleRoom) t->TitleRoom->setText(lobby::shownText(client->roomName()));
    if (chat) chat->SendMsgConnection("");
}

void ListPlayer::onPlayerEntered(const engine::net::PlayerStamp& player) {
    if (!playerListEntries) playerListEntries.emplace();
    addEntry(player, true);
}

void ListPlayer::onPlayerLeft(const engine::net::PlayerStamp& player) {
    if (!playerListEntries) return;
    auto it = playerListEntries->find(int32_t(player.actor));
    if (it == playerListEntries->end()) return;
    // The entry may already be gone with its panel; the map record is erased either way.
    if (it->second) scene().destroy(it->second.get());
    playerListEntries->erase(it);
}

// Shared by leaving and losing the connection; each caller then decides what follows.
void ListPlayer::leave() {
    Template* t = Template::instance;
    if (t) {
        setShown(t->RoomPanel, false);
        setShown(t->ListRoomPanel, true);
        // Back to a lobby the player can see: joining the room disabled it.
        setShown(t->canvasMultiplayer, true);
        if (t->ChatText) t->ChatText->setText("");
    }
    if (playerListEntries)
        for (auto& [actor, entry] : *playerListEntries)
            if (entry) scene().destroy(entry.get());
    // Resets the optional rather than emptying the map, so a later disconnect is seen as happening
    // outside a room.
    playerListEntries.reset();
}

void ListPlayer::onLeftRoom() {
    leave();
    if (auto* client = engine().service<engine::net::NetClient>()) client->joinLobby();
}

void ListPlayer::onDisconnected(const std::string&) {
    // Outside a room there is nothing to undo, and Connexion sets the login panels itself.
    if (!playerListEntries) return;
    leave();
    // leave() has just shown the room list, which must not stay up without a connection.
    if (Template* t = Template::instance) setShown(t->ListRoomPanel, false);
}

}  // namespace game
