#pragma once
// The whole game scene with the dynamic sky switched by its settings toggle, the clock set by the test and the
// traffic gathered round the world spawn point, for the clock, weather panel and map switch tests.
#include <gtest/gtest.h>

#include "engine/sky/WeatherSystem.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficSpawner.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/QualityMenu.h"
#include "game/presentation/VehicleLights.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

namespace sky_test {

struct SkyGame {
    game_test::Game g;
    game::HUDGame* hud = nullptr;
    game::QualityMenu* quality = nullptr;
    game::NewMapActivate* map = nullptr;
    engine::TrafficSpawner* spawner = nullptr;

    SkyGame() {
        g.launch();
        hud = g.one<game::HUDGame>();
        quality = g.one<game::QualityMenu>();
        map = g.one<game::NewMapActivate>();
        spawner = g.one<engine::TrafficSpawner>();
        // No camera follows a truck yet: the traffic gathers round the world spawn point instead.
        spawner->focus = g.one<game::SelecaoCarro>()->spawnVehicleScene;
        g.world.runFrames(2);
    }
    engine::WeatherSystem* sky() { return g.world.scene().findObjectOfType<engine::WeatherSystem>(); }
    void switchSky(bool on) {
        quality->OnToggleCeuDinamico(on);
        g.world.runFrames(2);
    }
    // Stops the clock in the middle of the minute, so no frame carries it on to the next.
    void setClock(int hour, int minute) {
        engine::WeatherSystem* w = sky();
        ASSERT_TRUE(w);
        w->timeFlow = false;
        w->setTimeOfDay((float(hour * 60 + minute) + 0.5f) / 1440.0f);
        g.world.runFrames(2);
    }
    std::vector<game::VehicleLights*> carLights() {
        std::vector<game::VehicleLights*> out;
        for (engine::TrafficCarController* c : spawner->cars())
            if (auto* l = c->gameObject().getComponent<game::VehicleLights>()) out.push_back(l);
        return out;
    }
    static bool allActive(const game::NewMapActivate::Objects& list, bool active) {
        for (const auto& o : list)
            if (!o || o->activeSelf() != active) return false;
        return !list.empty();
    }
};

}  // namespace sky_test
