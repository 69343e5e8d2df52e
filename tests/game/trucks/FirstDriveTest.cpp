// The first drive of a new profile in the whole game scene: "Criar perfil", 10 s of loading pictures, then the
// starter truck at the world spawn point with the driving controls shown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/CreateProfile.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;

// Runs one profile creation from the button click to a truck standing on the floor, in a single
// scene. The steps build on each other: start-up settles, the log is cleared, the click starts the
// wait, and the checks then fall just before and just after its end. The HUD, truck, job and mod
// list are read at that same moment, and the truck's height once more after it has settled.
TEST(FirstDrive, CreatingAProfilePlacesTheStarterTruckAtTheWorldSpawnPointAfterTenSeconds) {
    game_test::Game g;
    g.launch();
    auto* profile = g.one<game::CreateProfile>();
    auto* selecao = g.one<game::SelecaoCarro>();
    auto* hud = g.one<game::HUDGame>();
    ASSERT_TRUE(profile && selecao && hud);
    ASSERT_TRUE(selecao->spawnVehicleScene && hud->hudGeral && hud->VehicleControls);
    g.world.runFrames(2);
    // Cleared after start-up so that the stub check further down sees only what the profile
    // creation logs.
    g.world.log().clear();
    selecao->indexVehicle = 1;
    ASSERT_TRUE(profile->btnCreateProfile);
    profile->btnCreateProfile->onClick.invoke();
    // 9.9 s and then 0.2 s more put the two checks at 9.9 and 10.1 s, one on each side of the 10 s
    // wait.
    g.world.runFor(9.9);
    EXPECT_FALSE(hud->hudGeral->activeSelf()) << "still loading";
    // Kept only to compare addresses; it is never dereferenced, since the old truck may be gone by
    // then.
    const engine::GameObject* before = selecao->vehiclePrefab.get();
    g.world.runFor(0.2);
    EXPECT_TRUE(hud->hudGeral->activeInHierarchy());
    EXPECT_TRUE(hud->VehicleControls->activeInHierarchy());
    GameObject* truck = selecao->vehiclePrefab.get();
    ASSERT_TRUE(truck);
    EXPECT_NE(truck, before);
    EXPECT_EQ(truck->name(), "CaminhaoBau") << "the starter truck, no unlock asked";
    const engine::Vec3 at = truck->transform().position() - selecao->spawnVehicleScene->transform().position();
    // Height is left out here because the truck may still be dropping; it is checked after
    // settling.
    EXPECT_LT(engine::Vec3(at.x, 0, at.z).length(), 0.5f);
    EXPECT_TRUE(g.one<game::HUDFretes>()->trabalhoAtivo) << "the random job, same step";
    EXPECT_FALSE(g.world.log().contains("[stub] SelecaoCarro.InitializeTruckProfile"));
    for (auto& model : g.one<game::ModSystem>()->listVehicles) {
        // Entries can be null, and those are skipped.
        if (model) {
            EXPECT_FALSE(model->activeSelf());
        }
    }
    g.world.runFor(2);
    const engine::Vec3 settled = truck->transform().position() - selecao->spawnVehicleScene->transform().position();
    EXPECT_LT(std::fabs(settled.y), 1.5f) << "stands on the floor";
}
