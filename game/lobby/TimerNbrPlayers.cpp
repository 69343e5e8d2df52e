/*
 * Writes the client's player count to the lobby label on a countdown, padded to two digits, so 7
 * shows as 07.
 */
#include "game/lobby/TimerNbrPlayers.h"

#include "engine/core/Engine.h"
#include "engine/net/client/NetClient.h"
#include "game/lobby/ShownText.h"
#include "game/lobby/Template.h"

namespace game {

namespace {
constexpr float kRefreshSeconds = 5;
}

void TimerNbrPlayers::update() {
    auto* client = engine().service<engine::net::NetClient>();
    // Outside the lobby the countdown stands still and resumes from its remaining time.
    if (!client || !client->inLobby()) return;
    time -= engine().time().deltaTime;
    if (time > 0) return;
    time = kRefreshSeconds;
    if (Template* t = Template::instance; t && t->NbrPlayers)
        t->NbrPlayers->setText(lobby::twoDigits(client->playerCount()));
}

}  // namespace game
