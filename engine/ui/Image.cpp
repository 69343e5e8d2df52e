#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

float Image::rotation() const {
    auto* rt = rectTransform();
    return rt ? rt->rotation() : 0.0f;
}

void Image::setRotation(float degrees) {
    if (auto* rt = rectTransform()) rt->setRotation(degrees);
}

void Image::setNativeSize() {
    auto* rt = rectTransform();
    if (!sprite_ || !rt) return;
    Rect r = sprite_->rect();
    // Keep the element's placement if it stretches: only the size beyond the anchors changes.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {r.width, r.height};
}

}  // namespace engine
