/*
 * Exercises a clothes shop's trigger zone with a driver who has a full wardrobe. Entering the zone
 * connects the shop's buttons to that driver's clothing selectors, and leaving disconnects them,
 * while opening the menu swaps it with the on-foot controls. Shop builds the whole scene, walkTo
 * moves the driver in or out, and the tests press buttons by invoking their onClick and then look
 * at indices and active states.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/driver/HudLojaRoupa.h"
#include "game/driver/TriggerLojaRoupas.h"
#include "game/presentation/HUDGame.h"
#include "tests/common/CharacterFixture.h"
#include "tests/game/driver/ClothesFixture.h"

using namespace engine;
using namespace game;
using clothes_test::makeWardrobe;
using clothes_test::Wardrobe;

namespace {

Button* button(Scene& s, const char* name) { return s.createObject(name)->addComponent<Button>(); }

// The raw pointers refer to objects owned by the world's scene, so they are good only while w
// lives. w is declared first because the constructor takes its scene to build everything else.
struct Shop {
    clothes_test::TestWorld w;
    Wardrobe wr;
    HudLojaRoupa* cloth = nullptr;
    HUDGame* hud = nullptr;
    TriggerLojaRoupas* zone = nullptr;
    SpriteRenderer* marker = nullptr;
    GameObject* message = nullptr;
    GameObject* cameraPersonagem = nullptr;
    Button* open = nullptr;

    Shop() {
        Scene& s = w.scene();
        // One unit high and centred at -0.5, so the floor's top lies at height 0, where the driver
        // stands.
        physics_test::boxObject(s, "Chao", {0, -0.5f, 0}, {60, 1, 60});
        hud = s.createObject("HUD")->addComponent<HUDGame>();
        hud->playerControls = s.createObject("Joysticks");
        hud->VehicleControls = s.createObject("VehicleControls");
        cloth = s.createObject("HudLojaRoupa")->addComponent<HudLojaRoupa>();
        cloth->RightBone = button(s, "RightBone");
        cloth->LeftBone = button(s, "LeftBone");
        cloth->RightCamiseta = button(s, "RightCamiseta");
        cloth->SaveGameCloth = button(s, "SaveGameCloth");
        cloth->sairLojaRoupa = button(s, "sairLojaRoupa");
        cloth->MenuLojaRoupas = s.createObject("MenuLojaRoupas");
        cloth->MenuLojaRoupas->setActive(false);
        open = button(s, "Btn_Open_Menu");
        message = s.createObject("Mensagem");
        message->setActive(false);
        cameraPersonagem = s.createObject("cameraPersonagem");
        GameObject* zoneObject = physics_test::boxObject(s, "LojaRoupas", {10, 1, 0}, {3, 2, 3}, true);
        // Kept inactive until its fields are set, so that the component is first active with its
        // message, button, HUD and marker already in place.
        zoneObject->setActive(false);
        marker = s.createObject("Marcador", zoneObject)->addComponent<SpriteRenderer>();
        zone = zoneObject->addComponent<TriggerLojaRoupas>();
        zone->Message = message;
        zone->Btn_Open_Menu = open;
        zone->hudgame = hud;
        zone->hudCloth = cloth;
        zone->sprite = marker;
        zone->cameraPersonagem = cameraPersonagem;
        zoneObject->setActive(true);
        wr = makeWardrobe(s);
        // Starts ten units from the zone, outside its 3 by 3 base, so that entering it is a
        // separate step in each test.
        wr.driver->transform().setPosition({0, 0, 0});
        wr.driver->addComponent<CharacterController>();
        // Runs past the half second at which saved clothes are put on, so the load cannot undo a
        // press made by a test.
        w.runFor(0.6);
    }
    // Places the driver directly rather than walking him there; the three frames give the physics
    // time to report that he entered or left the zone.
    void walkTo(Vec3 p) {
        wr.driver->transform().setPosition(p);
        w.runFrames(3);
    }
};

}  // namespace

TEST(TriggerLojaRoupas, EnteringBindsTheDriversClothesAndLeavingUnbindsThem) {
    Shop shop;
    shop.walkTo({10, 0, 0});
    // The marker and the message are opposites: inside, the marker is off and the message shown;
    // outside, the reverse.
    EXPECT_FALSE(shop.marker->enabled());
    EXPECT_TRUE(shop.message->activeSelf());
    EXPECT_TRUE(shop.w.log().contains("Detectado Script das Rodas"));
    // The cap goes from its starting 0 to 1 and the shirt from its starting 1 to 2, which shows
    // that the buttons reach this driver's own selectors.
    shop.cloth->RightBone->onClick.invoke();
    EXPECT_EQ(shop.wr.bone->Index, 1);
    shop.cloth->RightCamiseta->onClick.invoke();
    EXPECT_EQ(shop.wr.camisetas->Index, 2);
    shop.walkTo({0, 0, 0});
    EXPECT_TRUE(shop.marker->enabled());
    EXPECT_FALSE(shop.message->activeSelf());
    EXPECT_TRUE(shop.w.log().contains("Botões Núlos"));
    // The same buttons pressed outside must leave the indices at 1 and 2. The left and right cap
    // presses would cancel out, but the shirt has only a right press, so a binding left on it
    // would show.
    shop.cloth->RightBone->onClick.invoke();
    shop.cloth->LeftBone->onClick.invoke();
    shop.cloth->RightCamiseta->onClick.invoke();
    EXPECT_EQ(shop.wr.bone->Index, 1);
    EXPECT_EQ(shop.wr.camisetas->Index, 2);
    // Counted directly, because a press on the save button would leave no index to compare.
    EXPECT_EQ(shop.cloth->SaveGameCloth->onClick.runtimeListenerCount(), 0);
}

TEST(TriggerLojaRoupas, OpenMenuShowsOrHidesTheMenuAndTheOnFootControls) {
    struct Case {
        bool aberto;
        bool menu, playerControls;
    };
    for (Case c : {Case{true, true, false}, Case{false, false, true}}) {
        Shop shop;
        // Shop leaves the message hidden, so it is shown first; otherwise finding it hidden below
        // would prove nothing about OpenMenu.
        shop.message->setActive(true);
        shop.zone->OpenMenu(c.aberto);
        EXPECT_EQ(shop.cloth->MenuLojaRoupas->activeSelf(), c.menu);
        EXPECT_EQ(shop.hud->playerControls->activeSelf(), c.playerControls);
        // The vehicle controls stay hidden for either value, so closing the menu brings back only
        // the on-foot controls.
        EXPECT_FALSE(shop.hud->VehicleControls->activeSelf());
        EXPECT_FALSE(shop.message->activeSelf());
        EXPECT_FALSE(shop.cameraPersonagem->activeSelf());
    }
}

TEST(TriggerLojaRoupas, TheMenuStaysOpenAfterTheDriverWalksOutAndItsExitButtonClosesIt) {
    Shop shop;
    shop.walkTo({10, 0, 0});
    // Works only because entering the zone has bound the open button, so the driver has to be
    // inside first.
    shop.open->onClick.invoke();
    ASSERT_TRUE(shop.cloth->MenuLojaRoupas->activeSelf());
    shop.walkTo({0, 0, 0});
    EXPECT_TRUE(shop.cloth->MenuLojaRoupas->activeSelf());
    // Pressed after the driver has left, so the exit button's action must not be among those
    // removed on leaving; without it the open menu could not be closed here.
    shop.cloth->sairLojaRoupa->onClick.invoke();
    EXPECT_FALSE(shop.cloth->MenuLojaRoupas->activeSelf());
    EXPECT_TRUE(shop.hud->playerControls->activeSelf());
}
