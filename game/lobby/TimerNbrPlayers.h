#pragma once
// Refreshes the lobby's player count in the first lobby frame, then every 5 seconds while in the lobby.
#include "engine/net/client/NetCallbacks.h"

namespace game {

class TimerNbrPlayers : public engine::net::NetCallbacks {
public:
    float time = 0;  // seconds to the next refresh

    void update() override;
};

}  // namespace game
