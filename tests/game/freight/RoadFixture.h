#pragma once
// A headless world for the road services: the balance service, the real refuel menu template and tow pop-up
// template from the scene part, a truck tagged "Vehicle" (a scripted vehicle controller, a tank and a box
// collider on a child) and a silent audio device that records what plays. 0.02 s frames: one physics step each.
#include <memory>
#include <string>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/freight/FuelHud.h"
#include "game/freight/Gasolina.h"
#include "game/freight/scene_road.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Dinheiro.h"
#include "tests/common/TestWorld.h"

namespace road_test {

using engine::GameObject;

inline engine::AudioClipPtr clip(const std::string& name) {
    return std::make_shared<const engine::AudioClip>(name, 1, 44100, std::vector<int16_t>(4410, 1000));
}

struct RoadWorld {
    testing_support::TestWorld w{0.02f};
    engine::SilentAudioDevice* audio = nullptr;
    game::Dinheiro* dinheiro = nullptr;
    game::HUDGame* hud = nullptr;
    game::RoadScene road;
    GameObject* truck = nullptr;
    engine::VehicleController* vh = nullptr;
    game::Gasolina* gas = nullptr;
    engine::BoxCollider* body = nullptr;

    // `culture`: the device number format ("pt-BR", "en-US").
    explicit RoadWorld(const std::string& culture = "pt-BR") {
        auto& e = w.engine();
        audio = &static_cast<engine::SilentAudioDevice&>(
            e.setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(e)));
        auto& store = e.setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(w.dataDir())));
        store.setString(engine::NumberFormat::cultureKey, culture);
        w.load([this](engine::Scene& s) {
            hud = s.createObject("HUD")->addComponent<game::HUDGame>();
            dinheiro = s.createObject("Dinheiro")->addComponent<game::Dinheiro>();
            road = game::buildRoadScene(s, {});
            road.fuelHud->fuelingLoop = clip("FuelPumpLoop");
            road.fuelHud->fuelingStop = clip("FuelPumpStop");
            truck = s.createObject("Truck");
            truck->setTag("Vehicle");
            vh = truck->addComponent<engine::VehicleController>();
            setEngine(true);
            gas = truck->addComponent<game::Gasolina>();
            body = s.createObject("Cabine", truck)->addComponent<engine::BoxCollider>();
        });
        w.runFrames(1);
        dinheiro->dinheiro = 1000;
    }
    void setEngine(bool running) {
        engine::VehicleController::ScriptedState s;
        s.engineRunning = s.ignition = running;
        vh->setScripted(s);
    }
    // A collider on a new root object, tagged or not.
    engine::BoxCollider* other(const std::string& name, const std::string& tag) {
        GameObject* root = w.scene().createObject(name);
        root->setTag(tag);
        return w.scene().createObject("Colisor", root)->addComponent<engine::BoxCollider>();
    }
    // Destroyed copies go at the end of the frame.
    int menuCopies() {
        int n = 0;
        w.scene().walk([&](GameObject& g) {
            n += g.name() == "MenuGasolina(Clone)";
            return true;
        });
        return n;
    }
};

}  // namespace road_test
