/*
 * update() turns touches and idle time into the two angles, and lateUpdate() derives the whole
 * camera pose from them, so currentX and currentY are the only orbit state to change when steering
 * the view from elsewhere.
 */
#include "game/presentation/MenuCameraOrbit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void MenuCameraOrbit::update() {
    const engine::Input& in = engine().input();
    const float dt = engine().time().deltaTime;
    if (in.touchCount() == 1) {
        const engine::Touch& t = in.touches()[0];
        if (t.phase == engine::TouchPhase::Began) {
            isDragging = true;
            lastTouchPosition = t.position;
        } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            isDragging = false;
            timeSinceLastInteraction = 0;
        }
        if (isDragging && t.phase == engine::TouchPhase::Moved) {
            // With rotationSpeed 0.2 this is 0.1 degrees per pixel, so a 50-pixel drag turns the
            // camera 5 degrees.
            const engine::Vec2 d = (t.position - lastTouchPosition) * rotationSpeed * 0.5f;
            lastTouchPosition = t.position;
            currentX += d.x;
            // Only the vertical angle is clamped; the horizontal one may grow past 360, which is
            // the same rotation.
            currentY = std::clamp(currentY - d.y, minY, maxY);
        } else if (!isDragging) {
            timeSinceLastInteraction += dt;
        }
    } else if (!isDragging) {
        // A second finger leaves a drag under way a drag.
        timeSinceLastInteraction += dt;
    }
    if (!isDragging && timeSinceLastInteraction >= delayBeforeAutoRotate) currentX += autoRotationSpeed * dt;
}

void MenuCameraOrbit::lateUpdate() {
    if (!target) return;
    const engine::Quat rotation = engine::Quat::euler(currentY, currentX, 0);
    const engine::Vec3 centre = target->transform().position();
    // Stepping back along the rotated z axis puts the camera behind and above the target: at 30
    // degrees and distance 6, it sits 3 up and about 5.2 back.
    transform().setPositionAndRotation(centre + rotation * engine::Vec3{0, 0, -distance}, rotation);
    transform().lookAt(centre);
}

}  // namespace game
