/*
 * Tests the placement controls that move, turn and scale the selected accessory. Pressing a button
 * sets a direction that acts on the selection each frame until the hold ends, while the sliders
 * write the scale when they change. Selecting an object loads its scale into the sliders without
 * altering the object.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "tests/game/workshop/WorkshopFixture.h"

namespace {

using namespace workshop_test;
using engine::GameObject;
using engine::Quat;


// A selection under a tilted, turned truck root, with the placement menu shown.
struct Controles {
    Oficina f;
    GameObject* truck = nullptr;
    GameObject* item = nullptr;
    Controles() {
        truck = f.caminhao();
        // Yaw and tilt together make the root's axes differ from the world's, so a move along the
        // wrong axes cannot pass.
        truck->transform().setPositionAndRotation({3, 1, 8}, Quat::euler(0, 40, 20));
        item = f.scene().createObject("Item", truck);
        item->transform().setLocalPosition({0, 2, 1});
        item->transform().setLocalRotation(Quat::euler(15, 0, 0));
        f.move->DefinirObjetoSelecionado(item);
        // The buttons live in this menu, and a hidden menu ends a hold.
        f.o->menuMovement->setActive(true);
    }
    void press(const engine::Ref<engine::Button>& b, int finger = 0) { f.events().press(*b, finger); }
    void release(int finger = 0) { f.events().release(finger); }
};

TEST(MoveScaleRotateItems, HeldUpButtonRaisesThreeAlongTheRootsUpAxisInOneAndAHalfSeconds) {
    Controles c;
    const Vec3 start = c.item->transform().position();
    c.press(c.f.move->btnCima);
    c.f.w.runFor(1.5);
    c.release();
    // Half a second more with no button held must add nothing to the 3 units, which come from 1.5
    // s at 2 units per second.
    c.f.w.runFor(0.5);
    expectNear(c.item->transform().position() - start, c.truck->transform().up() * 3, 1e-4f);
    expectNear(c.item->transform().localPosition(), {0, 5, 1}, 1e-5f);
}

TEST(MoveScaleRotateItems, HeldTurnButtonTurnsAboutTheItemsOwnAxis) {
    Controles c;
    const Quat start = c.item->transform().localRotation();
    c.press(c.f.move->btnRotacaoYMenos);
    c.f.w.runFor(1);
    c.release();
    c.f.w.runFrames(3);
    // Multiplying on the right turns about the item's own y axis. The item is pitched 15 degrees,
    // so a turn about the root's y axis would give another result.
    EXPECT_LT(angulo(c.item->transform().localRotation(), start * Quat::angleAxis(-90, {0, 1, 0})), 0.05f);
}

TEST(MoveScaleRotateItems, SecondButtonReplacesTheFirstAndEitherReleaseStops) {
    Controles c;
    c.press(c.f.move->btnCima, 0);
    c.press(c.f.move->btnBaixo, 1);
    EXPECT_EQ(c.f.move->direcaoMovimento, Vec3(0, -1, 0));
    // There is one direction for all the buttons, so lifting either finger clears it.
    c.release(1);
    EXPECT_EQ(c.f.move->direcaoMovimento, Vec3()) << "btnCima is still held";
    c.f.w.runFor(0.5);
    // No frame ran while a direction was set, so the item has not moved at all.
    expectNear(c.item->transform().localPosition(), {0, 2, 1}, 1e-6f);
    c.release(0);
}

TEST(MoveScaleRotateItems, MoveAndTurnHeldTogetherBothAct) {
    Controles c;
    const Quat start = c.item->transform().localRotation();
    c.press(c.f.move->btnFrente, 0);
    c.press(c.f.move->btnRotacaoZMais, 1);
    c.f.w.runFor(0.5);
    c.release(0);
    c.release(1);
    // Half a second at 2 units per second takes z from 1 to 2, and at 90 degrees per second gives
    // the 45 below.
    expectNear(c.item->transform().localPosition(), {0, 2, 2}, 1e-5f);
    EXPECT_LT(angulo(c.item->transform().localRotation(), start * Quat::angleAxis(45, {0, 0, 1})), 0.05f);
}

TEST(MoveScaleRotateItems, HoldEndsWithTheFingerOffTheButtonTheMenuHiddenOrTheButtonDisabled) {
    // Each row is one way of ending a hold, run on a fresh fixture.
    struct Row {
        const char* what;
        std::function<void(Controles&)> end;
    };
    const Row rows[] = {
        {"finger lifted elsewhere",
         [](Controles& c) {
             c.f.events().pointerMove(0, {5, 5});
             c.f.events().pointerUp(0, {5, 5});
         }},
        {"menu hidden", [](Controles& c) { c.f.o->menuMovement->setActive(false); }},
        {"button hidden", [](Controles& c) { c.f.move->btnDireita->gameObject().setActive(false); }},
        {"trigger disabled",
         [](Controles& c) { c.f.move->btnDireita->getComponent<engine::EventTrigger>()->setEnabled(false); }},
    };
    for (const Row& r : rows) {
        Controles c;
        c.press(c.f.move->btnDireita);
        EXPECT_EQ(c.f.move->direcaoMovimento, Vec3(1, 0, 0)) << r.what;
        r.end(c);
        // Checked before a frame runs: the direction must clear as part of the event itself.
        EXPECT_EQ(c.f.move->direcaoMovimento, Vec3()) << r.what;
        c.f.w.runFor(0.25);
        expectNear(c.item->transform().localPosition(), {0, 2, 1}, 1e-6f, r.what);
    }
}

TEST(MoveScaleRotateItems, ScaleSlidersFollowTheSelectionAndReplaceEachOther) {
    Controles c;
    auto& m = *c.f.move;
    GameObject* a = c.item;
    m.sliderEscalaY->setValue(3);
    m.sliderEscalaZ->setValue(3);
    expectNear(a->transform().localScale(), {1, 3, 3}, 1e-6f);
    GameObject* b = c.f.scene().createObject("Outro", c.truck);
    b->transform().setLocalScale({2, 1, 1});
    // Selecting b refreshes the sliders from its scale of (2, 1, 1) and sets the global one back
    // to 1.
    m.DefinirObjetoSelecionado(b);
    expectNear(b->transform().localScale(), {2, 1, 1}, 0, "shown, not applied");
    EXPECT_EQ(m.sliderEscalaGlobal->value(), 1);
    EXPECT_EQ(m.sliderEscalaX->value(), 2);
    EXPECT_EQ(m.sliderEscalaY->value(), 1);
    EXPECT_EQ(m.sliderEscalaZ->value(), 1);
    m.sliderEscalaGlobal->setValue(1.5f);
    // The global slider multiplies the scale held at selection: (2, 1, 1) times 1.5.
    expectNear(b->transform().localScale(), {3, 1.5f, 1.5f}, 1e-6f);
    m.sliderEscalaX->setValue(1);
    // Moving an axis slider drops the global factor, and the scale comes from the three axis
    // values alone. Had 1.5 stayed in force, y and z would still be 1.5.
    expectNear(b->transform().localScale(), {1, 1, 1}, 1e-6f);
    expectNear(a->transform().localScale(), {1, 3, 3}, 0, "the earlier selection is left alone");

    // A scale beyond a slider's range is shown clamped and still left alone.
    GameObject* big = c.f.scene().createObject("Grande", c.truck);
    // 9 is above the slider's top of 5 and 0.05 is below its bottom of 0.1, so writing the shown
    // values back would change the object.
    big->transform().setLocalScale({9, 0.05f, 1});
    m.DefinirObjetoSelecionado(big);
    EXPECT_EQ(m.sliderEscalaX->value(), 5);
    EXPECT_FLOAT_EQ(m.sliderEscalaY->value(), 0.1f);
    expectNear(big->transform().localScale(), {9, 0.05f, 1}, 0);
    m.DefinirObjetoSelecionado(nullptr);
    m.sliderEscalaGlobal->setValue(2);
    expectNear(big->transform().localScale(), {9, 0.05f, 1}, 0, "no selection, no scaling");
}

}  // namespace
