// The trucks' driving part of the whole game scene: sounds, options, menus, the light bar and the body parts on
// the built-in trucks.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/VehicleController.h"
#include "game/trucks/BarraLimpa.h"
#include "game/trucks/ControleVidro.h"
#include "game/trucks/Data.h"
#include "game/trucks/Escapamento.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SaveConfigurations.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SistemaCabine.h"
#include "game/trucks/TruckNames.h"
#include "game/trucks/TruckSoundController.h"
#include "game/trucks/VkSonsTruck.h"
#include "game/workshop/HUDOficina.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;

// Each test builds its own game scene, launches it, and then looks components up by type with
// g.one, so launch() has to come before every lookup. The first two tests check wiring: clips,
// shared references, slider ranges and button listeners. The other two also drive the scene,
// through a button press and a window adjustment, and read the result back from lights and
// transforms.
TEST(DrivingPanels, TheWhistleAndEngineSoundHaveTheirBuiltInClipsAndSources) {
    game_test::Game g;
    g.launch();
    auto* pente = g.one<game::PenteNaTurbina>();
    ASSERT_TRUE(pente);
    // ASSERT leaves the test on failure, so the name() call below never runs on a null clip.
    ASSERT_TRUE(pente->somDoPente);
    EXPECT_EQ(pente->somDoPente->name(), "TurboWhistle");
    ASSERT_TRUE(pente->somFreioMotor);
    EXPECT_EQ(pente->somFreioMotor->name(), "EngineBrake");
    EXPECT_TRUE(pente->audioSource && pente->audioFreioMotor);
    EXPECT_TRUE(pente->audioFreioMotor->loop());
    for (engine::Toggle* t : {pente->togglePente.get(), pente->toggleManual.get(), pente->toggleFreioMotor.get()})
        ASSERT_TRUE(t);
    EXPECT_TRUE(pente->togglePente->isOn());
    EXPECT_FALSE(pente->toggleManual->isOn());
    // The selection and the sound controller must point at this same instance. A second copy would
    // leave one of them switching options on an object that nobody hears.
    EXPECT_EQ(g.one<game::SelecaoCarro>()->pente.get(), pente);
    auto* sound = g.one<game::TruckSoundController>();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->pente.get(), pente);
    // Each row pairs a source with the clip it must hold; the name doubles as the failure message.
    const std::pair<engine::AudioSource*, const char*> sources[] = {{sound->ignitionSound.get(), "EngineStart"},
                                                                    {sound->engineIdleSound.get(), "EngineIdle"},
                                                                    {sound->engineDriveSound.get(), "EngineHigh"}};
    for (auto [s, name] : sources) {
        ASSERT_TRUE(s && s->clip()) << name;
        EXPECT_EQ(s->clip()->name(), name);
    }
}

TEST(DrivingPanels, MenusHoldTheirControls) {
    game_test::Game g;
    g.createdProfile();
    g.launch();
    auto* sons = g.one<game::VkSonsTruck>();
    ASSERT_TRUE(sons && sons->statusText && sons->fileBrowserButton);
    // The menu binds its buttons when it is first shown.
    sons->gameObject().setActive(true);
    // The frame gives the menu time to run its first-show code; the listener counts below depend
    // on it.
    g.world.runFrames(1);
    ASSERT_TRUE(sons->gameObject().activeInHierarchy());
    for (engine::Button* b : {sons->BuzinaBtn.get(), sons->PartidaBtn.get(), sons->rpm500btn.get(),
                              sons->Rpm1500btn.get(), sons->penteTurbinaBtn.get(), sons->freioMotorBtn.get()}) {
        ASSERT_TRUE(b);
        // Exactly one: zero means the button was never bound, and two would run the handler twice
        // for one click.
        EXPECT_EQ(b->onClick.runtimeListenerCount(), 1);
    }
    auto* hud = g.one<game::HUDOficina>();
    ASSERT_TRUE(hud && hud->slideMass && hud->slideBalanco);
    // These are the same bounds RigidbodyConfig holds the mass to, so no slider position gives a
    // mass that is pulled back a frame later.
    EXPECT_FLOAT_EQ(hud->slideMass->minValue(), 2000);
    EXPECT_FLOAT_EQ(hud->slideMass->maxValue(), 10000);
    EXPECT_FLOAT_EQ(hud->slideBalanco->minValue(), 14000);
    EXPECT_FLOAT_EQ(hud->slideBalanco->maxValue(), 140000);
    EXPECT_EQ(hud->slideSuspFrente.size(), 1u);
    EXPECT_EQ(hud->slideCambageTras.size(), 1u);
    auto* holder = g.one<game::SaveConfigurations>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->hudOf.get(), hud);
    EXPECT_FALSE(holder->d) << "it serves the current truck";
}

// The lamps flash in diagonal pairs: upper left with lower right, then the upper right takes over.
// The first checks read the phase right after the press, the last ones the opposite phase.
TEST(DrivingPanels, TheLightBarSwitchMakesItFlash) {
    game_test::Game g;
    g.launch();
    auto* bar = g.one<game::BarraLimpa>();
    ASSERT_TRUE(bar);
    GameObject& hudGeral = g.object("HudGeral");
    // The button sits under HudGeral, so the panel is switched on before the press.
    hudGeral.setActive(true);
    g.press("HudGeral/BtnBarraLimpa");
    EXPECT_TRUE(bar->ativo);
    EXPECT_TRUE(bar->esquerdaCima->enabled());
    EXPECT_TRUE(bar->direitaBaixo->enabled());
    EXPECT_FALSE(bar->direitaCima->enabled());
    ASSERT_TRUE(bar->lensEsquerdaCima);
    EXPECT_TRUE(bar->lensEsquerdaCima->activeSelf());
    // The sample at 1.2 s must fall in the second phase. A change to the flash timing can move it
    // into another phase and fail here without the switch being broken.
    g.world.runFor(1.2);
    EXPECT_FALSE(bar->esquerdaCima->enabled());
    EXPECT_TRUE(bar->direitaCima->enabled());
}

// Goes through truck indexes 0 to 2 in one scene. Each instanceVehicle call changes what
// vehiclePrefab refers to, so the pointer is read again on each pass and not kept from the last
// one.
TEST(DrivingPanels, TheBuiltInTrucksCarryWindowsExhaustAndCabShake) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<game::SelecaoCarro>();
    for (int i = 0; i < 3; ++i) {
        selecao->instanceVehicle(i, selecao->spawnPosition.get());
        GameObject* truck = selecao->vehiclePrefab.get();
        ASSERT_TRUE(truck) << i;
        auto* vidro = truck->getComponent<game::ControleVidro>();
        ASSERT_TRUE(vidro) << truck->name();
        ASSERT_TRUE(vidro->janelaEsquerdaFrente && vidro->janelaDireitaFrente) << truck->name();
        // Looks the pane up inside this truck. A reference to another truck's pane would pass the
        // null check above and then move the wrong glass.
        EXPECT_EQ(vidro->janelaEsquerdaFrente.get(), game::truck_names::findExact(*truck, "JanelaEsquerdaFrente"))
            << "the copy's own pane";
        auto escapamentos = truck->getComponentsInChildren<game::Escapamento>(true);
        ASSERT_EQ(escapamentos.size(), 1u) << truck->name();
        EXPECT_EQ(truck->getComponentsInChildren<game::SistemaCabine>(true).size(), 1u) << truck->name();
        // The exhaust's vehicle link is checked only after a frame has run.
        g.world.runFrames(1);
        EXPECT_EQ(escapamentos[0]->vehicle.get(), truck->getComponent<engine::VehicleController>());
        // Called before the closed height is read, so the drop is measured from the position the
        // component itself works from. A full value of 1 lowers the pane by 0.6: from y 1.5 it
        // would go to 0.9.
        vidro->ajustarPosJanela();
        const float closed = vidro->janelaEsquerdaFrente->transform().localPosition().y;
        vidro->AjustarJanelaEsquerda(1);
        EXPECT_NEAR(vidro->janelaEsquerdaFrente->transform().localPosition().y, closed - 0.6f, 1e-5f);
    }
}
