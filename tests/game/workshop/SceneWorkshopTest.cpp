// The workshop's part of the game scene and its wiring: the zone, the menu with the handling sliders and the save
// button, the catalogues from the content folder, the placement controls and the workshop camera.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/mods/scene_mods.h"
#include "game/workshop/scene_workshop.h"
#include "engine/render/Camera.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/camera.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/CamOficina.h"
#include "game/workshop/ConfigAcessorio.h"
#include "game/workshop/HUDOficina.h"
#include "game/workshop/MoveScaleRotateItems.h"
#include "game/workshop/TriggerOficina.h"
#include "tests/game/scene/FirstDrive.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::GameObject;

// A launched game with a profile, plus the workshop objects the tests need. The menu's HUD is
// reached through the zone's trigger and not by a search, so it is null when that link is not
// wired; the first test asserts it before use.
struct Oficina : game_test::Game {
    game::AcessoriosOficina* o = nullptr;
    game::HUDOficina* hud = nullptr;
    GameObject* zone = nullptr;
    Oficina() {
        createdProfile();
        launch();
        o = one<game::AcessoriosOficina>();
        zone = &object("ZonaOficina");
        auto* trigger = zone->getComponent<game::TriggerOficina>();
        hud = trigger ? trigger->hudOf.get() : nullptr;
    }
};

TEST(SceneWorkshop, ZoneMenuAndCataloguesAreWired) {
    Oficina g;
    ASSERT_NE(g.o, nullptr);
    ASSERT_NE(g.hud, nullptr);
    GameObject* menu = g.hud->oficinaMenu.get();
    ASSERT_EQ(menu, &g.object("CanvasOficina/MenuOficina"));
    EXPECT_FALSE(menu->activeSelf());
    // A sample from the mass, sway, suspension and camber sliders; each must sit inside the menu
    // so that it is shown and hidden with it.
    for (auto* s : {g.hud->slideMass.get(), g.hud->slideBalanco.get(), g.hud->slideSuspFrente[0].get(),
                    g.hud->slideCambageTras[0].get()})
        EXPECT_TRUE(s->gameObject().isChildOf(*menu)) << s->gameObject().name();
    auto* selecao = g.one<game::SelecaoCarro>();
    auto* hudGame = selecao->hudGame.get();
    ASSERT_TRUE(hudGame && hudGame->btnSaveOficina);
    EXPECT_TRUE(hudGame->btnSaveOficina->gameObject().isChildOf(*menu));
    EXPECT_EQ(g.o->selecao.get(), selecao);

    ASSERT_EQ(g.o->rodaFrente.size(), 4u) << "the content folder's rims";
    EXPECT_EQ(g.o->rodaFrente[0]->name(), "AroCromado");
    // One card per rim in each of the two menus, front and rear, built from the content folder's
    // four rims.
    EXPECT_EQ(g.o->menuPaiRoda->childCount(), 4u);
    EXPECT_EQ(g.o->menuPaiRodaTraseira->childCount(), 4u);
    ASSERT_EQ(g.o->listaAcessorios.size(), 5u);
    for (const auto& a : g.o->listaAcessorios) {
        auto* config = a->getComponent<game::ConfigAcessorio>();
        ASSERT_NE(config, nullptr) << a->name();
        EXPECT_NE(config->imgObj, nullptr) << a->name();
        EXPECT_TRUE(a->activeSelf()) << "templates stay active, out of sight";
        // The templates are kept out of view by their place, more than 50 m below the origin, and
        // not by being switched off.
        EXPECT_LT(a->transform().position().y, -50);
    }
    EXPECT_EQ(g.o->menuPaiAcessorios->childCount(), 5u);
    EXPECT_TRUE(g.o->menuMovement->isChildOf(*menu));
    EXPECT_FALSE(g.o->menuMovement->activeSelf());
    EXPECT_EQ(g.o->sliderPosicaoRodaF->value(), 1.1f);

    game::CamOficina* cam = g.o->camOf.get();
    ASSERT_NE(cam, nullptr);
    // The workshop camera is wired at launch but switched off, so it does not move the main
    // camera, which it shares with the driving view.
    EXPECT_FALSE(cam->enabled());
    EXPECT_TRUE(cam->moveJoystick && cam->lookJoystick);
    // Camera and workshop must refer to one and the same placement script.
    EXPECT_EQ(cam->movement.get(), g.o->moveScript.get());
    ASSERT_TRUE(cam->cameraTransform);
    EXPECT_EQ(cam->cameraTransform->tag(), "MainCamera");
    EXPECT_EQ(g.o->cam.get(), g.one<game::camera>());
    auto* move = g.o->moveScript.get();
    for (auto* b : {move->btnCima.get(), move->btnTras.get(), move->btnRotacaoZMenos.get()}) ASSERT_NE(b, nullptr);
    EXPECT_FALSE(move->btnEscalaXMais) << "the unwired scale buttons are not shown";
}

TEST(SceneWorkshop, TruckInTheZoneOpensTheMenuAndARimCardFitsItsRim) {
    Oficina g;
    auto* selecao = g.one<game::SelecaoCarro>();
    GameObject* spot = g.world.scene().createObject("Vaga");
    // The truck appears just above the zone's centre and turned like it, so it is inside the
    // trigger without having to be driven there.
    spot->transform().setPositionAndRotation(g.zone->transform().position() + engine::Vec3(0, 0.4f, 0),
                                             g.zone->transform().rotation());
    selecao->instanceVehicle(0, spot);
    g.world.runFor(0.5);
    EXPECT_TRUE(g.hud->oficinaMenu->activeSelf());
    g.world.runFor(0.5);
    // Still four cards after the menu has opened: opening it must not add the catalogue a second
    // time.
    ASSERT_EQ(g.o->menuPaiRoda->childCount(), 4u);
    GameObject* truck = selecao->vehiclePrefab.get();
    // Presses the third card as a player would. The cards follow the catalogue's order, so index 2
    // is the golden rim, and the fitted object is a clone of its template.
    g.o->menuPaiRoda->child(2)->getComponent<engine::Button>()->onClick.invoke();
    g.world.runFrames(1);
    GameObject* fl = truck->find("FL");
    ASSERT_NE(fl, nullptr);
    ASSERT_EQ(fl->childCount(), 1u);
    EXPECT_EQ(fl->child(0)->name(), "AroDourado(Clone)");
}

// A new profile's first drive goes to the workshop without passing the dealership: the save button there saves
// the truck of that drive.
TEST(SceneWorkshop, TheSaveButtonSavesTheFirstDrivesTruck) {
    game_test::Game g;
    GameObject* truck = game_test::firstDrive(g);
    ASSERT_NE(truck, nullptr);
    const std::string line = "Dados salvos para " + truck->name();
    // The drive may already have logged saves of this truck, so the test counts the lines before
    // and after and expects exactly one more from one press.
    const int before = g.world.log().count(line);
    // The menu is opened directly, since this truck is not brought into the zone here.
    g.object("CanvasOficina/MenuOficina").setActive(true);
    g.press("CanvasOficina/MenuOficina/BtnSalvarOficina");
    EXPECT_EQ(g.world.log().count(line), before + 1);
}

// World box of every mesh under `root`, from the meshes' corners.
engine::Bounds worldBounds(GameObject& root) {
    // Tells the first corner found from the later ones. The first starts the box as a point, so
    // the origin is not drawn in; a root without any mesh gives back the default box. Hidden
    // meshes count as well.
    bool any = false;
    engine::Bounds out;
    root.walk([&](GameObject& g) {
        auto* filter = g.getComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh()) return true;
        const engine::Bounds b = filter->mesh()->bounds();
        // Each bit of i picks max or min on one axis, so 0 to 7 visits every corner; i = 3 is max
        // X, max Y, min Z.
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                      i & 4 ? b.max().z : b.min().z};
            const engine::Vec3 p = g.transform().transformPoint(corner);
            if (!any) out = {p, {}};
            out.encapsulate(p);
            any = true;
        }
        return true;
    });
    return out;
}

// The content folder's rims cover the built-in trucks' wheels (1 m across, 0.45 m wide, axle along X); the
// accessories are truck-sized.
TEST(SceneWorkshop, ContentRimsFitTheWheelsAndAccessoriesAreTruckSized) {
    Oficina g;
    const auto names = game::workshopModelNames();
    // Four rims come first and five accessories after them; the `i < 4` below depends on this
    // order.
    ASSERT_EQ(names.size(), 9u);
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* t = game::builtInTemplate(g.world.scene(), names[i]);
        ASSERT_NE(t, nullptr) << names[i];
        // The templates are parked far below the scene. Moving one to the origin makes its box
        // centre comparable with zero, which shows that a rim is centred on its axle.
        t->transform().setPosition({});
        const engine::Bounds b = worldBounds(*t);
        if (i < 4) {
            // A rim must reach a little past the 1 m wheel it covers: 1.04 within 0.02 allows 1.02
            // to 1.06, so the wheel never sticks out. The width works alike, 0.50 to 0.54 around a
            // 0.45 m wheel.
            EXPECT_NEAR(b.size.y, 1.04f, 0.02f) << names[i];
            EXPECT_NEAR(b.size.z, 1.04f, 0.02f) << names[i];
            EXPECT_NEAR(b.size.x, 0.52f, 0.02f) << names[i] << ": the hub is the widest part";
            EXPECT_LT(b.center.length(), 0.01f) << names[i];
        } else {
            // The length of the size vector is the box's diagonal, so these limits hold whatever
            // way the accessory lies.
            EXPECT_GT(b.size.length(), 0.2f) << names[i];
            EXPECT_LT(b.size.length(), 3.5f) << names[i];
        }
    }
}

}  // namespace
