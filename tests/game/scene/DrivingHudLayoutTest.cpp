// The driving HUD as a player sees it with every control it can show, and the settings button over it: on a
// desktop window and on a wide phone screen, no control lies over another and none leaves the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/ControlesCaminhao.h"
#include "game/presentation/HUDGame.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

namespace {

// Both comparisons are strict, so controls that share an edge are apart: for 0 to 10 and 10 to 20
// the test is 10 > 10, which is false.
bool overlap(Rect a, Rect b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

// A control inside a panel lies over it by design, so pairs of ancestor and descendant are left
// out of the overlap check, at any depth.
bool related(const GameObject& a, const GameObject& b) { return a.isChildOf(b) || b.isChildOf(a); }

// What a player reads or presses: controls, the readouts, the two menus as whole panels and the captions.
std::vector<GameObject*> controls(game::HUDGame& hud) {
    std::vector<GameObject*> out;
    GameObject& canvas = *hud.hudGeral;
    canvas.walk([&](GameObject& g) {
        // Returning true only skips this object; the walk goes on into its children. The canvas
        // itself is left out because everything lies on it.
        if (!g.activeInHierarchy() || &g == &canvas) return true;
        const bool control = g.getComponent<engine::Selectable>() || g.getComponent<engine::EventTrigger>();
        // Only text placed directly on the canvas counts as a caption. A label deeper down, such
        // as one on a button, belongs to the control that holds it.
        const bool caption = g.parent() == &canvas && g.getComponent<engine::Text>();
        if (control || caption) out.push_back(&g);
        return true;
    });
    // These readouts are pictures that need not react to presses, so the walk above may miss them
    // and they are added by name.
    for (engine::Image* c : {hud.handbreak.get(), hud.ligarDesligar.get(), hud.fuelBar.get(),
                             hud.imgInteriorConfigurado.get()})
        if (c) out.push_back(&c->gameObject());
    // The menus count as whole panels, so their backgrounds must stay clear of other controls too.
    // Their own buttons, found by the walk, are later passed over through related().
    for (GameObject* menu : {hud.menuAjusteJanela.get(), hud.menuAssento.get()})
        if (menu) out.push_back(menu);
    // An object can be found by the walk and also be named above. unique drops only neighbouring
    // duplicates, so the pointers are sorted first; the resulting order has no meaning.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

struct Hud : game_test::Game {
    game::HUDGame* hud = nullptr;
    Hud() {
        // The profile has to exist before launch, so that the game starts as it does for a
        // returning player.
        createdProfile();
        launch();
        world.runFrames(2);
        hud = one<game::HUDGame>();
        // These pointers are used unchecked from here on. A constructor cannot use the fatal
        // ASSERT macros, which return from the function, so a missing part is reported by
        // throwing, which fails the test.
        if (!hud || !hud->hudGeral || !hud->VehicleControls || !hud->menuAjusteJanela || !hud->menuAssento)
            throw std::runtime_error("no driving HUD");
        // Everything the HUD can show at once: every door, the windows, the pivot menu and the coupling button.
        hud->hudGeral->setActive(true);
        hud->menuAjusteJanela->setActive(true);
        hud->menuAssento->setActive(true);
        for (engine::Button* b : {hud->btnPortaEqF.get(), hud->btnPortaEqT.get(), hud->btnPortaDrF.get(),
                                  hud->btnPortaDrT.get(), hud->btnPortaM.get(), hud->engateTrailer.get()})
            b->gameObject().setActive(true);
        // The deliver button of a delivery zone.
        object("HudGeral/BtnEntrega").setActive(true);
    }
    // Each shown control's rectangle, on both screens.
    void expectApart(std::vector<GameObject*> shown) {
        // The settings button sits on a canvas of its own, which the walk over the HUD canvas does
        // not reach. The list was passed by value, so the caller's copy stays as it was.
        shown.push_back(&object("CanvasSettings/BtnConfiguracoes"));
        auto& events = world.scene().system<engine::EventSystem>();
        for (Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}}) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            // Set before any rectangle is read, since screenRect() gives positions for the current
            // screen size.
            events.setScreenSize(screen);
            for (size_t i = 0; i < shown.size(); ++i) {
                const Rect a = shown[i]->getComponent<engine::RectTransform>()->screenRect();
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= screen.x && a.yMax() <= screen.y)
                    << shown[i]->name() << " leaves the screen";
                // Starting at i + 1 takes each pair once and never compares a control with itself.
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    if (related(*shown[i], *shown[j])) continue;
                    const Rect b = shown[j]->getComponent<engine::RectTransform>()->screenRect();
                    EXPECT_FALSE(overlap(a, b)) << shown[i]->name() << " covers " << shown[j]->name();
                }
            }
        }
    }
};

}  // namespace

TEST(DrivingHud, NoShownControlCoversAnotherOnADesktopOrAPhoneScreen) {
    Hud g;
    g.hud->VehicleControls->setActive(true);
    // The frame lets the game's own updates run after the controls are switched on, so the
    // rectangles belong to a HUD that has settled.
    g.world.runFrames(1);
    const std::vector<GameObject*> shown = controls(*g.hud);
    // Guards against an empty pass: if most controls were hidden or not found, there would be
    // nothing left to overlap.
    ASSERT_GE(shown.size(), 30u);
    g.expectApart(shown);
}

TEST(DrivingHud, OnFootTheJoysticksAndTheEnterButtonCoverNothing) {
    Hud g;
    auto* selecao = g.one<game::SelecaoCarro>();
    ASSERT_TRUE(selecao && selecao->playerPrefab);
    // The joysticks are part of the player prefab, so a driver has to be created before they exist
    // in the scene.
    GameObject* driver = g.world.scene().instantiate(*selecao->playerPrefab);
    GameObject* joysticks = driver->find("UI_Canvas_AmbuloInputs_Joysticks");
    ASSERT_TRUE(joysticks);
    // Switched on by hand so that the fullest on-foot screen is measured.
    joysticks->find("btnEntrarCaminhao")->setActive(true);
    g.hud->VehicleControls->setActive(false);
    g.world.runFrames(1);
    std::vector<GameObject*> shown = controls(*g.hud);
    // The joysticks hang under the driver and not under the HUD canvas, so controls() cannot find
    // them. Each direct child joins the list as one control.
    for (size_t i = 0; i < joysticks->childCount(); ++i) shown.push_back(joysticks->child(i));
    g.expectApart(shown);
}

TEST(DrivingHud, TheSteeringWheelTakesTheArrowsPlaceAndCoversNothing) {
    Hud g;
    g.hud->VehicleControls->setActive(true);
    auto* steering = g.one<game::ControlesCaminhao>();
    ASSERT_TRUE(steering && steering->volanteHUD) << "the driving controls have a steering wheel";
    // Switches the steering from arrows to the wheel. The two checks below make sure that the swap
    // took place, since otherwise the layout of the arrows would be measured a second time.
    steering->controleVolante();
    g.world.runFrames(1);
    EXPECT_TRUE(steering->volanteHUD->activeInHierarchy());
    EXPECT_FALSE(steering->setaEsquerdaHUD->activeSelf());
    std::vector<GameObject*> shown = controls(*g.hud);
    // Added by hand because controls() collects only certain kinds of objects and a few named
    // pictures, and the wheel is the one control this test must not miss.
    shown.push_back(steering->volanteHUD.get());
    g.expectApart(shown);
}
