#pragma once
// A picture standing in the world at its object's position, turned to face the camera and drawn alpha-blended,
// tinted by `color`. The component's enabled flag shows or hides it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Texture> sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // metres
};

}  // namespace engine
