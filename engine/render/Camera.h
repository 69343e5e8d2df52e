#pragma once
// A camera looks down its object's +Z. Of the enabled cameras the one with the highest depth draws the world;
// the one tagged "MainCamera" is the main camera that game code looks up.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
class Texture;

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly };

    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;  // Skybox clears to the sky colour of the render settings
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xffffffffu;  // one bit per layer
    // Orthographic instead of perspective: the view is 2 * orthographicSize high (metres) at every distance,
    // and as wide as the aspect makes it.
    bool orthographic = false;
    float orthographicSize = 5;  // half height of the view, metres
    // When set, the camera draws into this texture (at the texture's size, before the screen's view, every
    // frame) and never draws the screen. Headless nothing is drawn and the texture keeps its size.
    std::shared_ptr<Texture> targetTexture;

    bool drawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewMatrix() const;
    // Point in world space to viewport space: x, y in 0..1 from the bottom left, z the distance in metres along
    // the view direction (negative behind the camera).
    Vec3 worldToViewportPoint(Vec3 world, float aspect) const;

    // The enabled camera, active in the hierarchy, tagged "MainCamera" (first in scene order), or null.
    static Camera* main(Scene& scene);
    // The camera that draws the screen: enabled and active, without a target texture, with the highest depth;
    // on a tie the first in scene order. Chosen among the cameras that have woken (a camera on an active
    // object has, outside the scene build and its own object's waking), so the scene is walked only on a tie.
    static Camera* current(Scene& scene);

    void awake() override;
};

}  // namespace engine
