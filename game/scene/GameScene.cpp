#include "game/scene/GameScene.h"

namespace game {

void installServices(engine::Engine&, const std::optional<std::string>&) {}

void buildGameScene(engine::Scene& scene) {
    scene.createObject("Game");
}

}  // namespace game
