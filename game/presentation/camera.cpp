#include "game/presentation/camera.h"

namespace game {

void camera::ajustarCam() {
    if (!target) return;
    engine::Vec3 p = target->transform().localPosition();
    p.y = alturaAlvo;
    target->transform().setLocalPosition(p);
}

}  // namespace game
