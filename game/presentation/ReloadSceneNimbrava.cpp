/*
 * Starts a sequence that waits kDelay and then loads the scene at index kFirstScene.
 */
#include "game/presentation/ReloadSceneNimbrava.h"

#include "engine/core/Engine.h"

namespace game {

void ReloadSceneNimbrava::start() { startSequence(reload()); }

engine::Sequence ReloadSceneNimbrava::reload() {
    co_await engine::seconds(kDelay);
    engine().loadSceneByIndex(kFirstScene);
}

}  // namespace game
