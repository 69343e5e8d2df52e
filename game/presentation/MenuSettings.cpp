/*
 * The quit click only files a request with the engine, so its handler returns before shutdown.
 */
#include "game/presentation/MenuSettings.h"

#include "engine/core/Engine.h"

namespace game {

void MenuSettings::awake() {
    if (quitGame) quitGame->onClick.addListener(*this, [this] { quit(); });
}

void MenuSettings::quit() { engine().requestQuit(); }

}  // namespace game
