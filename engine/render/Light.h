#pragma once
// A light source on its object: directional lights shine along the object's +Z; point and spot lights sit at the
// object's position, a spot light pointing along +Z.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    enum class Shadows { None, Hard, Soft };
    enum class ShadowResolution { FromQuality, Low, Medium, High, VeryHigh };

    Type type = Type::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;             // metres, point and spot
    float spotAngle = 30;         // full outer cone angle, degrees
    float innerSpotAngle = 21.8f;  // full inner cone angle, degrees
    float bounceIntensity = 1;
    Shadows shadows = Shadows::None;
    ShadowResolution shadowResolution = ShadowResolution::FromQuality;
    uint32_t cullingMask = 0xffffffffu;
    uint32_t renderingLayerMask = 1;
};

}  // namespace engine
