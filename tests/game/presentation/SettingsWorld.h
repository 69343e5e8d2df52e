#pragma once
// A headless world with the settings part of the scene wired to a sun, a main camera, a traffic spawner, the
// mobile input and the interface record, as the game's wiring step does, over a settings store in the test's
// data folder. `restart` starts again from what is on disk, as the next launch would.
#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/vehicle/MobileInput.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/QualityMenu.h"
#include "game/presentation/scene_settings.h"
#include "game/scene/SceneWiring.h"
#include "tests/common/TestWorld.h"

namespace settings_test {

class SettingsWorld : public testing_support::TestWorld {
public:
    explicit SettingsWorld(float frameTime = 1.0f / 64.0f) : TestWorld(frameTime) { installStore(); }

    game::SettingsScene s;
    game::HUDGame* hud = nullptr;
    engine::Light* sun = nullptr;
    engine::Camera* camera = nullptr;
    engine::TrafficSpawner* spawner = nullptr;
    engine::MobileInput* input = nullptr;
    // Runs after the wiring, before any start: a test's own scene values.
    std::function<void(SettingsWorld&)> sceneValues;

    void installStore() {
        engine().setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(dataDir())));
    }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    engine::RenderSettings& render() { return engine::RenderSettings::of(engine()); }
    game::QualityMenu& quality() { return *s.quality; }

    void start() {
        load([this](engine::Scene& scene) { build(scene); });
        runFrames(1);
    }
    // A new run: fresh render settings and store, read back from the file.
    void restart() {
        engine().setService<engine::RenderSettings>(std::make_unique<engine::RenderSettings>());
        installStore();
        start();
    }

private:
    void build(engine::Scene& scene) {
        hud = scene.createObject("HUD")->addComponent<game::HUDGame>();
        sun = scene.createObject("Directional Light")->addComponent<engine::Light>();
        sun->type = engine::Light::Type::Directional;
        engine::GameObject* cameraObject = scene.createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<engine::Camera>();
        spawner = scene.createObject("Traffic")->addComponent<engine::TrafficSpawner>();
        engine::GameObject* controls = scene.createObject("VehicleControls");
        input = controls->addComponent<engine::MobileInput>();
        input->steeringWheel = scene.createObject("Volante", controls)->addComponent<engine::SteeringWheel>();
        input->rightArrow = scene.createObject("SetaDireita", controls)->addComponent<engine::EventTrigger>();
        input->leftArrow = scene.createObject("SetaEsquerda", controls)->addComponent<engine::EventTrigger>();
        s = game::buildSettingsScene(scene);
        game::wireSettings(s, {sun, camera, spawner, input});
        hud->quality = s.quality;
        if (sceneValues) sceneValues(*this);
    }
};

}  // namespace settings_test
