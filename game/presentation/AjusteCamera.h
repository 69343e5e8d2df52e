#pragma once
// Nudges a camera pivot with six buttons, one `moveStep` at a time, within its bounds (metres, in the pivot's
// local space): the hood pivot while `isHoodCamera` is set, else the external pivot.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class AjusteCamera : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;

    engine::Ref<engine::GameObject> externalPivot;
    engine::Ref<engine::GameObject> hoodPivot;
    bool isHoodCamera = false;
    float moveStep = 0.1f;
    float minY = 0.5f;
    float maxY = 3;
    float minX = -2;
    float maxX = 2;
    float minZ = -2;
    float maxZ = 2;
    ButtonRef btnUp, btnDown, btnLeft, btnRight, btnForward, btnBackward;

    // Binds the six buttons to their directions.
    void awake() override;
    void Move(engine::Vec3 direction);
};

}  // namespace game
