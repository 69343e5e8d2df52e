/*
 * Each click runs Move with its button's unit vector, which shifts the chosen pivot and clamps the
 * result.
 */
#include "game/presentation/AjusteCamera.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

void AjusteCamera::awake() {
    const std::pair<ButtonRef*, engine::Vec3> bindings[] = {
        {&btnUp, {0, 1, 0}},   {&btnDown, {0, -1, 0}},   {&btnLeft, {-1, 0, 0}},
        {&btnRight, {1, 0, 0}}, {&btnForward, {0, 0, 1}}, {&btnBackward, {0, 0, -1}}};
    // The direction is copied into the listener because the bindings array is gone once awake
    // returns.
    for (auto [button, direction] : bindings)
        if (*button) (*button)->onClick.addListener(*this, [this, d = direction] { Move(d); });
}

void AjusteCamera::Move(engine::Vec3 direction) {
    engine::GameObject* pivot = isHoodCamera ? hoodPivot.get() : externalPivot.get();
    if (!pivot) return;
    engine::Vec3 p = pivot->transform().localPosition() + direction * moveStep;
    // A step past a bound stops on it: y 2.95 plus 0.1 becomes 3.
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    p.z = std::clamp(p.z, minZ, maxZ);
    pivot->transform().setLocalPosition(p);
}

}  // namespace game
