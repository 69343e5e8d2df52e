#pragma once
// A lit test scene for the GL back end: a 60 m ground, a 1.5 x 3 x 1.5 m block standing on it, a camera above
// and to the side, and a directional sun from the front left (no shadows until a test asks for them).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/GlTestWindow.h"

namespace testing_support {

constexpr int kWidth = 320, kHeight = 240;

struct LitBoxScene {
    LitBoxScene();
    engine::MeshRenderer* box(const char* name, engine::Vec3 at, engine::Vec3 size, engine::Color color);

    // Where the top of the block's shadow falls on the ground, a ground point in full sun, and the ground
    // direction across the shadow.
    engine::Vec3 shadowPoint() const;
    static engine::Vec3 litPoint() { return {3, 0, -1}; }
    engine::Vec3 across() const;
    // Draws the scene into the window and reads it back; the picture is kept as <temp>/<name>.png to look at.
    std::vector<uint8_t> render(engine::GLRenderer& renderer, const GlTestWindow& window, const std::string& name);

    TestWorld world;
    engine::Camera* cam = nullptr;
    engine::Light* sun = nullptr;
    engine::MeshRenderer* ground = nullptr;
    engine::MeshRenderer* block = nullptr;
};

// Mean of red, green and blue (0..1) of the pixel where `world` appears; pixels as GL reads them.
float brightness(const std::vector<uint8_t>& pixels, const engine::Camera& cam, engine::Vec3 world);

}  // namespace testing_support
