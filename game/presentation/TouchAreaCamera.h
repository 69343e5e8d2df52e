#pragma once
// Marks the screen region where the driving camera takes its gestures. No behaviour of its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TouchAreaCamera : public engine::Component {
public:
    engine::Ref<engine::Image> touchAreaImage;
    // Filled in by the driving camera from touchAreaImage.
    engine::Ref<engine::RectTransform> touchAreaRect;
};

}  // namespace game
