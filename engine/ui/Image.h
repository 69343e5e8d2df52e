#pragma once
// A picture (or a plain colour without one) filling its rectangle; optionally only partly filled, as progress
// and fuel bars are.
#include <memory>

#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial: 0 starts at the bottom, 1 on the right, 2 at the top, 3 on the left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    void clearSprite() { sprite_.reset(); }

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = math::clamp01(f); }

    // Degrees about the screen normal, read back in [0, 360).
    float rotation() const;
    void setRotation(float degrees);
    // The rectangle takes the picture's own size in pixels (nothing without a picture).
    void setNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
