/*
 * Assembles the weather object in code: the system and manager on the root, with three directional
 * lights, the rain and the menu as children. The references between them are set here, so the
 * components need no search for each other. Nothing of the menu's canvas is made yet; that waits
 * for the menu's own build.
 */
#include "engine/sky/WeatherTemplate.h"

#include <memory>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sky/WeatherManager.h"
#include "engine/sky/WeatherMenu.h"
#include "engine/sky/WeatherSystem.h"

namespace engine {
namespace {

Light* directional(Scene& scene, GameObject* parent, const char* name) {
    auto* l = scene.createObject(name, parent)->addComponent<Light>();
    l->type = Light::Type::Directional;
    l->shadows = Light::Shadows::Soft;
    return l;
}

ParticleSystem* rainParticles(Scene& scene, GameObject* parent) {
    GameObject* g = scene.createObject("Rain", parent);
    g->transform().setEulerAngles({90, 0, 0});  // emits along +Z: straight down
    auto* p = g->addComponent<ParticleSystem>();
    p->emitBox = {24, 2, 24};
    p->startSpeed = 14;
    p->spread = 0.04f;
    p->gravity = {0, 0, 0};
    // With no gravity a drop falls 14 m in its one second of life, enough to pass the camera from
    // the 12 m at which the system places the emitter.
    p->startLifetime = 1.0f;
    p->startSize = 0.03f;
    p->velocityStretch = 0.05f;
    p->endSizeFactor = 1;
    p->startColor = {0.8f, 0.85f, 0.95f, 0.9f};
    // Matches full rain: 4000 drops a second, each living one second.
    p->maxParticles = 4000;
    // Stays off until the weather system's look step switches it by the rain value.
    p->emission.enabled = false;
    p->castShadows = false;
    p->receiveShadows = false;
    auto material = std::make_shared<Material>();
    material->name = "Rain";
    material->color = {0.8f, 0.85f, 0.95f, 0.8f};
    p->setSharedMaterial(material);
    return p;
}

}  // namespace

GameObject* WeatherTemplate::build(Scene& scene) {
    GameObject* holder = scene.createObject(kHolderName);
    // Switched off before anything is added under it, so the components below do not wake while
    // being built.
    holder->setActive(false);
    GameObject* root = scene.createObject(kName, holder);
    auto* system = root->addComponent<WeatherSystem>();
    auto* manager = root->addComponent<WeatherManager>();
    manager->system = system;
    system->sun = directional(scene, root, "Sun");
    system->moon = directional(scene, root, "Moon");
    system->lightning = directional(scene, root, "Lightning");
    system->rain = rainParticles(scene, root);
    auto* menu = scene.createObject("Weather Menu", root)->addComponent<WeatherMenu>();
    menu->system = system;
    menu->manager = manager;
    // Returns the root, not the holder, so that a copy made at the top level is free of the
    // inactive parent.
    return root;
}

}  // namespace engine
