// The paint tab of the workshop menu on the whole game scene: its panels bound to the truck the dealership makes,
// each copy with paint materials of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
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

// Follows the paint from the scene's wiring to the truck: the panels are found under the tab, a
// truck is made, updateControls binds its materials, and picks then land on them. A second truck
// finally shows that materials are not shared between copies.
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
    // The skin system works on the same selection and the same body panel as the paint tab, so a
    // skin and a colour go to the same truck.
    EXPECT_EQ(skins->selecao.get(), selecao);
    EXPECT_EQ(skins->painelPintura.get(), binding->pinturaCaminhao.get());

    GameObject* spot = g.world.scene().createObject("Vaga");
    selecao->instanceVehicle(0, spot);
    // Half a second takes the truck past its delayed load; an earlier pick could be painted over
    // when the saved values arrive.
    g.world.runFor(0.5);
    // Despite its name, vehiclePrefab holds the truck just made in the scene, not a template.
    GameObject* first = selecao->vehiclePrefab.get();
    ASSERT_NE(first, nullptr);
    auto* body = first->getComponent<game::TruckColor>();
    auto* glass = first->getComponent<game::VidroColor>();
    ASSERT_TRUE(body && body->Chassis && glass && glass->Vidro) << "the built-in trucks carry both paint cubes";
    binding->updateControls(first);
    // Compares pointers, not colours: the panel must hold the very material the truck is drawn
    // with, or picks would paint something else.
    EXPECT_EQ(binding->pinturaCaminhao->material.lock(), body->Chassis);
    EXPECT_EQ(binding->pinturaVidro->material.lock(), glass->Vidro);

    // The pickers ignore sets until they have been shown once, so the tab and the menu above it
    // are switched on and a frame is run before the picks.
    tab.setActive(true);
    g.object("CanvasOficina/MenuOficina").setActive(true);
    g.world.runFrames(1);
    const float alpha = glass->Vidro->color.a;
    binding->pinturaCaminhao->zeptar->setColor(engine::Color(1, 0, 0, 1));
    binding->pinturaVidro->zeptar->setColor(engine::Color(0, 1, 0, 1));
    // The body's alpha is compared with itself, so this line checks red, green and blue only. The
    // glass is compared with the alpha read before the pick.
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

// World box of a shown mesh, from its corners.
struct Pane {
    // Not owned: valid only while the truck lives, and used for the name in failure messages.
    const GameObject* object;
    engine::Bounds box;
};

// Called twice per truck with the same glass material, it splits the truck's visible meshes into
// panes and body parts, each mesh falling into one list only. Hidden meshes are left out because
// they cannot flicker. The callback's `true` lets the walk go on past a skipped object.
std::vector<Pane> shownMeshes(GameObject& truck, const std::shared_ptr<engine::Material>& glass, bool ofGlass) {
    std::vector<Pane> out;
    truck.walk([&](GameObject& g) {
        auto* renderer = g.getComponent<engine::MeshRenderer>();
        auto* filter = g.getComponent<engine::MeshFilter>();
        if (!renderer || !filter || !filter->mesh() || !renderer->enabled() || !g.activeInHierarchy()) return true;
        if ((renderer->sharedMaterial() == glass) != ofGlass) return true;
        const engine::Bounds local = filter->mesh()->bounds();
        engine::Bounds world;
        // The bits of i choose min or max per axis: i = 5 is max X, min Y, max Z. All eight
        // corners are needed, because after a rotation the two extreme local corners no longer
        // bound the mesh.
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner{i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                                      i & 4 ? local.max().z : local.min().z};
            const engine::Vec3 p = g.transform().transformPoint(corner);
            // Starts the box as a point at the first corner, so that only the mesh's own corners
            // decide its extent.
            if (i == 0) world = {p, {}};
            world.encapsulate(p);
        }
        out.push_back({&g, world});
        return true;
    });
    return out;
}

float along(engine::Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Two boxes whose faces on one side lie in one plane and overlap there: the depth test cannot tell them apart, and
// the pane flickers in and out of the body.
bool shareAFace(const engine::Bounds& a, const engine::Bounds& b) {
    constexpr float kSamePlane = 0.002f;  // metres
    for (int axis = 0; axis < 3; ++axis) {
        // Compares like sides only, min with min and max with max. Two boxes that merely touch,
        // one's max at the other's min, do not count.
        const bool minSide = std::fabs(along(a.min(), axis) - along(b.min(), axis)) < kSamePlane;
        const bool maxSide = std::fabs(along(a.max(), axis) - along(b.max(), axis)) < kSamePlane;
        if (!minSide && !maxSide) continue;
        bool across = true;
        // The faces must also overlap by more than 2 mm on both other axes. With max Z at 1.000
        // and 1.001 and the boxes overlapping 0.5 m in X and Y, the answer is true; moved apart in
        // X it is false.
        for (int other = 0; other < 3; ++other)
            if (other != axis)
                across = across && std::min(along(a.max(), other), along(b.max(), other)) >
                                       std::max(along(a.min(), other), along(b.min(), other)) + kSamePlane;
        if (across) return true;
    }
    return false;
}

// The glass paint shows only where a pane is seen: no window of a built-in truck lies in the face of the body
// part around it.
TEST(ScenePaint, EveryGlassPaneOfTheBuiltInTrucksStandsClearOfTheBodyAroundIt) {
    game_test::Game g;
    g.createdProfile();
    g.launch();
    auto* selecao = g.one<game::SelecaoCarro>();
    GameObject* spot = g.world.scene().createObject("Vaga");
    for (int truck = 0; truck < 3; ++truck) {
        selecao->instanceVehicle(truck, spot);
        // Lets the new truck settle before its paint material is read; the material belongs to
        // this copy, so the lists below are built afresh for each truck.
        g.world.runFor(0.5);
        GameObject* copy = selecao->vehiclePrefab.get();
        ASSERT_NE(copy, nullptr);
        SCOPED_TRACE(copy->name());
        auto* glass = copy->getComponent<game::VidroColor>();
        ASSERT_TRUE(glass && glass->Vidro);
        const std::vector<Pane> panes = shownMeshes(*copy, glass->Vidro, true);
        const std::vector<Pane> body = shownMeshes(*copy, glass->Vidro, false);
        // Guards the loops below: with no panes found they would have nothing to compare and the
        // test would pass without checking anything.
        EXPECT_GE(panes.size(), 3u) << "the windscreen and the door windows";
        for (const Pane& pane : panes)
            for (const Pane& part : body)
                EXPECT_FALSE(shareAFace(pane.box, part.box)) << pane.object->name() << " in " << part.object->name();
    }
}

}  // namespace
