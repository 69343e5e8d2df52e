#pragma once
// The whole game's first run up to its first drive: the profile form filled once it shows, then the 10 s until
// the first drive's truck stands at the world spawn point, followed by map 1's GPS.
#include <gtest/gtest.h>

#include "game/freight/GPS.h"
#include "game/shell/CreateProfile.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

namespace game_test {

// The first drive's truck, or null (with a test failure) when it did not come.
inline engine::GameObject* firstDrive(Game& g) {
    g.launch();
    g.world.runFor(11);
    auto* profile = g.one<game::CreateProfile>();
    profile->inputNameProfile->setText("Carla");
    profile->btnCreateProfile->onPointerClick({});
    game::GPS* gps = g.object("GPSMapa1").getComponent<game::GPS>();
    // Until the first drive's truck comes, the current one is the truck the dealership shows.
    const bool came = g.world.runUntil([&] { return bool(gps->playerReal); }, 12);
    EXPECT_TRUE(came) << "no first drive";
    g.world.runFrames(2);
    return came ? g.one<game::SelecaoCarro>()->vehiclePrefab.get() : nullptr;
}

}  // namespace game_test
