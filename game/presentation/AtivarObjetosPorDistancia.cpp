/*
 * Each frame, one pass finds the nearest object and a second sets every object's active state.
 */
#include "game/presentation/AtivarObjetosPorDistancia.h"

#include "engine/core/Transform.h"

namespace game {

void AtivarObjetosPorDistancia::update() {
    if (!player || objetos.empty()) return;
    const engine::Vec3 from = player->transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 0;
    // Strictly nearer only: on equal distances the earlier entry wins.
    for (const auto& o : objetos) {
        if (!o) continue;
        const float d = engine::distance(o->transform().position(), from);
        if (!nearest || d < best) nearest = o.get(), best = d;
    }
    // With a reach of 20 and objects at 25 and 30, even the nearest is hidden.
    for (const auto& o : objetos)
        if (o) o->setActive(o.get() == nearest && best <= distanciaAtivar);
}

}  // namespace game
