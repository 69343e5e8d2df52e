#pragma once
// The main menu's buttons; only the quit button is bound here (the scene binds the other four).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class MenuSettings : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;
    ButtonRef continueCarrer, profileManager, mods, options, quitGame;

    void awake() override;
    // Ends the application: the window loop and the headless run stop after this frame, running the quit
    // callbacks.
    void quit();
};

}  // namespace game
