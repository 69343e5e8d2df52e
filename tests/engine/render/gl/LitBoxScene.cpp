/*
 * Builds a small world whose shadow can be worked out by hand, draws it and measures brightness at
 * world points. The constructor places the boxes, camera and sun; shadowPoint and across derive
 * their answers from the sun's present direction, so they follow it if a test turns it. A frame
 * from render goes to brightness with the same camera, which must not have moved in between.
 */
#include "tests/engine/render/gl/LitBoxScene.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace testing_support {

MeshRenderer* LitBoxScene::box(const char* name, Vec3 at, Vec3 size, Color color) {
    GameObject* g = world.scene().createObject(name);
    g->transform().setPosition(at);
    g->addComponent<MeshFilter>(MeshShapes::box(size));
    auto m = std::make_shared<Material>(Shader::find(Shader::kStandard), name);
    m->color = color;
    auto* r = g->addComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    return r;
}

LitBoxScene::LitBoxScene() {
    Scene& s = world.scene();
    // Centred at -0.1 and 0.2 thick, the ground has its top face at y = 0, the plane shadowPoint
    // aims for.
    ground = box("Ground", {0, -0.1f, 0}, {60, 0.2f, 60}, {0.8f, 0.8f, 0.8f});
    block = box("Block", {0, 1.5f, 0}, {1.5f, 3, 1.5f}, {0.8f, 0.3f, 0.2f});
    GameObject* c = s.createObject("Main Camera");
    c->setTag("MainCamera");
    cam = c->addComponent<Camera>();
    cam->fieldOfView = 45;
    c->transform().setPosition({8, 8, -6});
    c->transform().lookAt({0.5f, 0, 1});
    GameObject* l = s.createObject("Sun");
    l->transform().setEulerAngles({50, 30, 0});
    sun = l->addComponent<Light>();
    sun->type = Light::Type::Directional;
    sun->intensity = 1;
    sun->shadowResolution = Light::ShadowResolution::Low;
    RenderSettings& rs = RenderSettings::of(world.engine());
    rs.skyColor = {0.3f, 0.5f, 0.9f, 1};
    rs.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    rs.shadowDistance = 40;
}

Vec3 LitBoxScene::shadowPoint() const {
    Vec3 d = sun->transform().forward();
    return Vec3{0, 3, 0} + d * (3 / -d.y);
}

Vec3 LitBoxScene::across() const {
    Vec3 d = sun->transform().forward();
    return Vec3{d.z, 0, -d.x}.normalized();
}

std::vector<uint8_t> LitBoxScene::render(GLRenderer& renderer, const GlTestWindow& window, const std::string& name) {
    renderer.render(world.scene(), kWidth, kHeight);
    auto pixels = window.readPixels();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
    window.savePng(pixels, (std::filesystem::temp_directory_path() / (name + ".png")).string());
    return pixels;
}

float brightness(const std::vector<uint8_t>& pixels, const Camera& cam, Vec3 world) {
    Vec3 v = cam.worldToViewportPoint(world, float(kWidth) / kHeight);
    // A point outside the view reads the nearest edge pixel instead of indexing past the buffer.
    int x = std::clamp(int(v.x * kWidth), 0, kWidth - 1), y = std::clamp(int(v.y * kHeight), 0, kHeight - 1);
    const uint8_t* p = &pixels[size_t((y * kWidth + x) * 4)];
    return float(p[0] + p[1] + p[2]) / (3 * 255.0f);
}

}  // namespace testing_support
