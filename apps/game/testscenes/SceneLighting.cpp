/*
 * Creates the "Sun" object, which other scenes look up by that name, so keep it.
 */
#include "apps/game/testscenes/SceneLighting.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

void lightTestScene(Scene& scene, Color sky, float ambient) {
    GameObject* sunObject = scene.createObject("Sun");
    sunObject->transform().setEulerAngles({40, 150, 0});
    auto* sun = sunObject->addComponent<Light>();
    sun->type = Light::Type::Directional;
    sun->intensity = 1.2f;
    // These settings belong to the engine, not the scene, so earlier sky and ambient values are
    // replaced.
    RenderSettings& settings = RenderSettings::of(scene.engine());
    settings.skyColor = sky;
    settings.ambientColor = {ambient, ambient, ambient, 1};
}
