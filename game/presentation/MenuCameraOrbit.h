#pragma once
// An orbit camera around `target`: one finger drags it round, and 3 seconds after the last touch ended it turns
// by itself. Touches count wherever they fall, over interface controls too. Degrees, seconds, pixels.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class MenuCameraOrbit : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 6;
    float autoRotationSpeed = 10;  // degrees per second
    float rotationSpeed = 0.2f;    // degrees per pixel, before the factor 0.5
    float minY = 10, maxY = 60;
    float delayBeforeAutoRotate = 3;
    float currentX = 0;
    float currentY = 30;
    bool isDragging = false;
    float timeSinceLastInteraction = 0;
    engine::Vec2 lastTouchPosition;

    void update() override;
    void lateUpdate() override;
};

}  // namespace game
