// The workshop menu as a player sees it with the truck in the zone: on a desktop window and on a wide phone
// screen, every page and the placement menu keep their controls inside the menu and apart from each other, and
// the menu lies over the driving HUD beneath it, which never takes a press meant for the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/presentation/HUDGame.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/HUDOficina.h"
#include "game/workshop/TriggerOficina.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

const Vec2 kScreens[] = {{1280, 720}, {2400, 1080}};

bool overlap(Rect a, Rect b, Vec2* centre = nullptr) {
    const float x0 = std::max(a.x, b.x), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.yMax(), b.yMax());
    if (centre) *centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    return x1 > x0 && y1 > y0;
}

bool inside(Rect inner, Rect outer) {
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

bool related(const GameObject& a, const GameObject& b) { return a.isChildOf(b) || b.isChildOf(a); }

bool isControl(const GameObject& g) {
    return g.getComponent<engine::Selectable>() || g.getComponent<engine::EventTrigger>() ||
           g.getComponent<engine::Joystick>();
}

Rect rectOf(const GameObject& g) { return g.getComponent<engine::RectTransform>()->screenRect(); }

struct Workshop : game_test::Game {
    game::AcessoriosOficina* o = nullptr;
    GameObject* menu = nullptr;
    game::SelecaoCarro* selecao = nullptr;
    Workshop() {
        createdProfile();
        launch();
        world.runFor(10.5);
        o = one<game::AcessoriosOficina>();
        selecao = one<game::SelecaoCarro>();
        GameObject& zone = object("ZonaOficina");
        menu = zone.getComponent<game::TriggerOficina>()->hudOf->oficinaMenu.get();
        // The main menu gives way to the driving HUD, as a drive does, and the truck drives into the zone.
        selecao->hudGame->menuPrincipal->setActive(false);
        selecao->hudGame->hudGeral->setActive(true);
        selecao->hudGame->VehicleControls->setActive(true);
        GameObject* spot = world.scene().createObject("Vaga");
        spot->transform().setPositionAndRotation(zone.transform().position() + engine::Vec3(0, 0.4f, 0),
                                                 zone.transform().rotation());
        selecao->instanceVehicle(0, spot);
        world.runFor(1);
    }
    void showTab(const std::string& name) {
        press("CanvasOficina/MenuOficina/Aba" + name);
        world.runFrames(2);
    }
    // What a player reads or presses in the menu: its controls, and the captions that stand beside them.
    std::vector<GameObject*> shown() const {
        std::vector<GameObject*> out;
        menu->walk([&](GameObject& g) {
            if (!g.activeInHierarchy() || &g == menu) return true;
            const GameObject* parent = g.parent();
            const bool caption = g.getComponent<engine::Text>() && parent && !isControl(*parent);
            if (isControl(g) || caption) out.push_back(&g);
            return true;
        });
        return out;
    }
    void expectLaidOut() {
        const std::vector<GameObject*> controls = shown();
        ASSERT_GE(controls.size(), 6u);
        auto& events = world.scene().system<engine::EventSystem>();
        for (Vec2 screen : kScreens) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            events.setScreenSize(screen);
            const Rect bounds = rectOf(*menu);
            for (size_t i = 0; i < controls.size(); ++i) {
                const Rect a = rectOf(*controls[i]);
                EXPECT_TRUE(inside(a, bounds)) << controls[i]->name() << " leaves the menu";
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    if (related(*controls[i], *controls[j])) continue;
                    EXPECT_FALSE(overlap(a, rectOf(*controls[j])))
                        << controls[i]->name() << " covers " << controls[j]->name();
                }
                // A slider's fill shows its value within its own track.
                auto* slider = controls[i]->getComponent<engine::Slider>();
                if (engine::RectTransform* fill = slider ? slider->fillRect.get() : nullptr) {
                    EXPECT_TRUE(inside(fill->screenRect(), a)) << controls[i]->name() << "'s fill leaves it";
                }
            }
            // The pages' own panels, the handling sliders' among them.
            for (size_t i = 0; i < menu->childCount(); ++i) {
                GameObject* page = menu->child(i);
                if (!page->activeSelf()) continue;
                for (size_t j = 0; j < page->childCount(); ++j) {
                    const GameObject& part = *page->child(j);
                    if (!part.activeSelf()) continue;
                    EXPECT_TRUE(inside(rectOf(part), bounds)) << part.name() << " leaves the menu";
                }
            }
        }
    }
};

TEST(WorkshopMenuLayout, EveryPageKeepsItsControlsInsideTheMenuAndApart) {
    Workshop g;
    ASSERT_TRUE(g.menu->activeInHierarchy());
    // An installed accessory gives the accessories page its card with edit and remove buttons.
    g.o->adicionarAcessorio(g.o->listaAcessorios[0].get());
    g.world.runFrames(1);
    g.o->aplicarAcessorio();
    for (const char* tab : {"PainelRodas", "PainelAcessorios", "PainelAjustes", "PainelPintura"}) {
        SCOPED_TRACE(tab);
        g.showTab(tab);
        g.expectLaidOut();
    }
}

TEST(WorkshopMenuLayout, ThePlacementMenuKeepsItsControlsInsideTheMenuAndApart) {
    Workshop g;
    g.showTab("PainelAcessorios");
    g.o->adicionarAcessorio(g.o->listaAcessorios[3].get());
    g.world.runFrames(2);
    ASSERT_TRUE(g.o->menuMovement->activeInHierarchy());
    g.expectLaidOut();
}

TEST(WorkshopMenuLayout, TheMenuLiesOverTheDrivingHudAndTakesItsPresses) {
    Workshop g;
    g.showTab("PainelRodas");
    auto& events = g.world.scene().system<engine::EventSystem>();
    GameObject& hud = *g.selecao->hudGame->hudGeral;
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        events.setScreenSize(screen);
        const Rect bounds = rectOf(*g.menu);
        int covered = 0;
        hud.walk([&](GameObject& control) {
            Vec2 point;
            if (!control.activeInHierarchy() || !isControl(control) || !overlap(rectOf(control), bounds, &point))
                return true;
            ++covered;
            GameObject* hit = events.raycast(point);
            EXPECT_TRUE(hit && hit->isChildOf(*g.menu)) << control.name() << " takes the press";
            return true;
        });
        // The doors, the windows, the exit and the steering arrows lie under the menu.
        EXPECT_GE(covered, 4);
    }
}

}  // namespace
