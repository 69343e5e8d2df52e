#pragma once
// The connection status line: while connected, the message followed by the client's state name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class QuorvexStatus : public engine::Component {
public:
    std::string connectionStatusMessage = "    Connection Status: ";
    engine::Ref<engine::Text> ConnectionStatusText;

    void update() override;
    // A lost or refused connection leaves the line on its cause (the state line stops while disconnected).
    void showCause(const std::string& cause);
};

}  // namespace game
