/*
 * Each frame picks the pose named by the flag, so a press mid-swing turns the door back from where
 * it stands.
 */
#include "game/trucks/sistemaPortas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void sistemaPortas::update() {
    const engine::Quat target = engine::Quat::euler(aberto ? rotacAberto : rotacFechada);
    // A 2.5 second frame gives 1, landing on the target.
    const float t = std::clamp(engine().time().deltaTime, 0.0f, 1.0f);
    transform().setLocalRotation(engine::Quat::nlerp(transform().localRotation(), target, t));
}

}  // namespace game
