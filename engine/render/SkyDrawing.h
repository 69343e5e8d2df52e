#pragma once
// What a dynamic sky asks the back end to draw in place of the static sky colour, as plain values the sky
// computes each frame (headless too). While `active` is false the render settings' sky colour and the scene's
// sun are drawn as before. One per engine, as a service; its owner (the weather system) switches it off when it
// goes.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

class SkyDrawing : public Service {
public:
    bool active = false;

    // Dome gradient, by the view ray's height above the horizon.
    Color zenithColor{0.25f, 0.5f, 0.9f, 1};
    Color horizonColor{0.7f, 0.82f, 0.95f, 1};
    Color groundColor{0.35f, 0.35f, 0.35f, 1};

    // Unit vectors pointing from the ground towards the sun and the moon.
    Vec3 sunDirection{0, 1, 0};
    Vec3 moonDirection{0, -1, 0};
    Color sunDiscColor{1, 0.95f, 0.85f, 1};
    float sunVisibility = 1;   // 0 below the horizon or hidden by cloud, 1 clear
    float moonVisibility = 0;  // 0 by day, 1 on a clear night
    float starVisibility = 0;  // 0 by day, 1 on a clear night

    // Cloud layer: a tiling noise picture laid on a plane `cloudHeight` metres up, `cloudScale` metres per
    // repeat, moved by the wind. Density is the noise above (1 - cover), sharpened by `cloudSharpness`.
    std::shared_ptr<Texture> cloudTexture;
    float cloudCover = 0;      // 0..1
    float cloudSharpness = 4;  // 1 soft, higher gives harder edges
    float cloudScale = 4000;   // metres per repeat of the picture
    float cloudHeight = 1200;  // metres
    Vec2 cloudOffset;          // metres the wind has moved the layer
    Vec2 cloudStretch{1, 1};   // shape: a repeat this many times longer along x and z
    Color cloudLitColor{1, 1, 1, 1};
    Color cloudShadeColor{0.6f, 0.65f, 0.72f, 1};

    bool cloudShadows = false;
    float cloudShadowStrength = 0.6f;  // share of the sunlight a dense cloud takes away on the ground
    bool sunShafts = false;
    float sunShaftStrength = 0.5f;
    float lightningFlash = 0;  // 0..1, brightens the whole sky during a flash

    // The engine's sky values, created on first use.
    static SkyDrawing& of(Engine& engine) {
        if (auto* s = engine.service<SkyDrawing>()) return *s;
        return engine.setService(std::make_unique<SkyDrawing>());
    }
};

}  // namespace engine
