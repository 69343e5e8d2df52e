/*
 * Writes the connection status line, every frame while connected and once with the cause when the
 * connection ends.
 */
#include "game/lobby/QuorvexStatus.h"

#include "engine/core/Engine.h"
#include "engine/net/client/NetClient.h"
#include "game/lobby/ShownText.h"

namespace game {

void QuorvexStatus::update() {
    auto* client = engine().service<engine::net::NetClient>();
    // Stopping while disconnected keeps the cause from being overwritten on the next frame.
    if (!client || !client->isConnected() || !ConnectionStatusText) return;
    ConnectionStatusText->setText(connectionStatusMessage + std::string(client->stateName()));
}

void QuorvexStatus::showCause(const std::string& cause) {
    if (ConnectionStatusText) ConnectionStatusText->setText(connectionStatusMessage + lobby::shownText(cause));
}

}  // namespace game
