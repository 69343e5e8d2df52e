/*
 * Sets up three views of one small landscape at different hours and in different weather. Each
 * builder lays the ground, aims a camera and then instantiates the weather template with a start
 * hour and weather chosen. The night view uses its hour twice, once to find the moon and once for
 * the weather, and the two must agree.
 */
#include "apps/game/testscenes/SkyScene.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/sky/SkyModel.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/sky/WeatherTemplate.h"

using namespace engine;

namespace {

void box(Scene& scene, const std::string& name, Vec3 position, Vec3 size, Color color) {
    GameObject* g = scene.createObject(name);
    g->transform().setPosition(position);
    g->addComponent<MeshFilter>(MeshShapes::box(size));
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard), name);
    material->color = color;
    g->addComponent<MeshRenderer>()->setSharedMaterial(material);
}

void tree(Scene& scene, Vec3 at) {
    // Positions are centres: the trunk spans 0 to 2.4, the crown 2.2 to 4.2 and the top 4.1 to
    // 5.1, so the parts overlap and show no gap.
    box(scene, "Trunk", at + Vec3{0, 1.2f, 0}, {0.4f, 2.4f, 0.4f}, {0.4f, 0.27f, 0.15f});
    box(scene, "Crown", at + Vec3{0, 3.2f, 0}, {2.2f, 2.0f, 2.2f}, {0.2f, 0.5f, 0.18f});
    box(scene, "Crown Top", at + Vec3{0, 4.6f, 0}, {1.3f, 1.0f, 1.3f}, {0.22f, 0.55f, 0.2f});
}

void ground(Scene& scene) {
    box(scene, "Ground", {0, -0.1f, 0}, {400, 0.2f, 400}, {0.45f, 0.5f, 0.35f});
    box(scene, "Crate", {-3, 1, 4}, {2, 2, 2}, {0.75f, 0.55f, 0.3f});
    box(scene, "Block", {2.5f, 1.5f, 7}, {1.5f, 3, 1.5f}, {0.7f, 0.7f, 0.72f});
    box(scene, "Wall", {6, 1, 12}, {6, 2, 0.6f}, {0.6f, 0.35f, 0.3f});
    for (Vec3 at : {Vec3{-8, 0, 10}, Vec3{-5, 0, 16}, Vec3{9, 0, 5}, Vec3{1, 0, 20}}) tree(scene, at);
}

void camera(Scene& scene, Vec3 position, Vec3 lookAt) {
    GameObject* g = scene.createObject("Main Camera");
    g->setTag("MainCamera");
    g->addComponent<Camera>()->fieldOfView = 60;
    g->transform().setPosition(position);
    g->transform().lookAt(lookAt);
}

// The template is changed before it is instantiated, so that the copy starts with these values. A
// name that matches no weather type leaves the template's own startWeather, and of two types with
// the same name the later one wins.
void copyWeather(Scene& scene, int hour, const char* weather) {
    GameObject* weatherTemplate = WeatherTemplate::build(scene);
    auto* system = weatherTemplate->getComponent<WeatherSystem>();
    system->startHour = hour;
    for (size_t i = 0; i < system->weatherTypes.size(); ++i)
        if (system->weatherTypes[i].name == weather) system->startWeather = int(i);
    scene.instantiate(*weatherTemplate);
}

}  // namespace

void buildSkyDayScene(Scene& scene) {
    ground(scene);
    camera(scene, {-17, 5, 2}, {3, 1.5f, 9});  // across the noon shadows, which fall towards +Z
    copyWeather(scene, 12, "Clear");
}

void buildSkyNightScene(Scene& scene) {
    ground(scene);
    // The moon is taken as opposite the sun at 22:00. Only its x and z steer the camera; the fixed
    // rise of 0.3 keeps the view slightly above level whatever the moon's height.
    Vec3 moon = -SkyModel::sunDirection(22.0f / 24.0f);
    Vec3 eye{0, 3, -4};
    camera(scene, eye, eye + Vec3{moon.x, 0.3f, moon.z});
    copyWeather(scene, 22, "Clear");
}

void buildSkyStormScene(Scene& scene) {
    ground(scene);
    camera(scene, {0, 4, -12}, {0, 3, 6});
    copyWeather(scene, 15, "Storm");
}
