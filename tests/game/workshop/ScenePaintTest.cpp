// The paint tab of the workshop menu on the whole game scene: its panels bound to the truck the dealership makes,
// each copy with paint materials of its own.
#include <gtest/gtest.h>

#include "game/presentation/UpdateHud.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/SistemaSkin.h"
#include "game/workshop/Tintwell.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"
#include "game/workshop/Zeptar_ExampleScript.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::GameObject;

TEST(ScenePaint, ThePaintTabPaintsTheBoundTruckAndEveryCopyHasItsOwnMaterials) {
    game_test::Game g;
    g.createdProfile();
    g.launch();
    GameObject& tab = g.object("CanvasOficina/MenuOficina/PainelPintura");
    auto* binding = g.one<game::UpdateHud>();
    ASSERT_TRUE(binding->pinturaCaminhao && binding->pinturaVidro);
    EXPECT_TRUE(binding->pinturaCaminhao->gameObject().isChildOf(tab));
    EXPECT_TRUE(binding->pinturaVidro->gameObject().isChildOf(tab));
    auto* skins = g.one<game::SistemaSkin>();
    auto* selecao = g.one<game::SelecaoCarro>();
    EXPECT_EQ(skins->selecao.get(), selecao);
    EXPECT_EQ(skins->painelPintura.get(), binding->pinturaCaminhao.get());

    GameObject* spot = g.world.scene().createObject("Vaga");
    selecao->instanceVehicle(0, spot);
    g.world.runFor(0.5);
    GameObject* first = selecao->vehiclePrefab.get();
    ASSERT_NE(first, nullptr);
    auto* body = first->getComponent<game::TruckColor>();
    auto* glass = first->getComponent<game::VidroColor>();
    ASSERT_TRUE(body && body->Chassis && glass && glass->Vidro) << "the built-in trucks carry both paint cubes";
    binding->updateControls(first);
    EXPECT_EQ(binding->pinturaCaminhao->material.lock(), body->Chassis);
    EXPECT_EQ(binding->pinturaVidro->material.lock(), glass->Vidro);

    tab.setActive(true);
    g.object("CanvasOficina/MenuOficina").setActive(true);
    g.world.runFrames(1);
    const float alpha = glass->Vidro->color.a;
    binding->pinturaCaminhao->zeptar->setColor(engine::Color(1, 0, 0, 1));
    binding->pinturaVidro->zeptar->setColor(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(body->Chassis->color, engine::Color(1, 0, 0, body->Chassis->color.a));
    EXPECT_EQ(glass->Vidro->color, engine::Color(0, 1, 0, alpha)) << "the glass keeps its alpha";

    GameObject* other = g.world.scene().createObject("Vaga2");
    selecao->instanceVehicle(1, other);
    g.world.runFor(0.5);
    GameObject* second = selecao->vehiclePrefab.get();
    ASSERT_NE(second, first);
    ASSERT_NE(second, nullptr);
    auto* secondBody = second->getComponent<game::TruckColor>();
    ASSERT_TRUE(secondBody && secondBody->Chassis);
    EXPECT_NE(secondBody->Chassis, body->Chassis) << "paint materials of its own";
}

}  // namespace
