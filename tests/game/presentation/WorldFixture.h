#pragma once
// The world part of the game scene built from the build's content folder: both maps, the district, the traffic
// cars and the weather template, with the game's services installed as at start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/SilentAudioDevice.h"
#include "game/presentation/scene_world.h"
#include "game/scene/GameScene.h"
#include "tests/common/TestWorld.h"

namespace world_test {

// A fixed step per frame, as the driving scene runs.
constexpr float kFrame = 0.02f;

struct World {
    testing_support::TestWorld world{kFrame};
    game::WorldScene parts;

    World() {
        world.engine().setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(world.engine()));
        game::installServices(world.engine(), world.dataDir().string(), testing_support::contentDir());
        world.load([this](engine::Scene& scene) { parts = game::buildWorldScene(scene); });
    }
    engine::Scene& scene() { return world.scene(); }
    const game::MapRecord& map(int which) const { return which == 1 ? parts.map1 : parts.map2; }
    // Shows one map and hides the other, as the map switch does with the map objects.
    void show(int which) {
        parts.map1.world->setActive(which == 1);
        parts.map2.world->setActive(which == 2);
        world.runFrames(1);
    }
    int countNamed(const std::string& name) {
        int n = 0;
        scene().walk([&](engine::GameObject& g) {
            n += g.name() == name;
            return true;
        });
        return n;
    }
};

}  // namespace world_test
