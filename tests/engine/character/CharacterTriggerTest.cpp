// Triggers report the character through its capsule on a kinematic body.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "tests/common/TestWorld.h"
#include "tests/common/CharacterFixture.h"

using namespace engine;
using namespace character_test;
using physics_test::TriggerJournal;
using physics_test::TriggerLog;
using testing_support::TestWorld;

namespace {

// Makes a box trigger whose TriggerLog writes into the caller's journal. With a parent, the
// position is relative to it, so zeros put the zone on the truck.
GameObject* zone(Scene& s, TriggerJournal& journal, Vec3 at, GameObject* parent = nullptr) {
    GameObject* g = physics_test::boxObject(s, "Zona", at, {2, 2, 2}, true, parent);
    g->addComponent<TriggerLog>()->journal = &journal;
    return g;
}

}  // namespace

TEST(CharacterController, AStaticTriggerReportsTheCharacterEnteringAndLeaving) {
    TestWorld w;
    buildLevel(w.scene());
    TriggerJournal journal;
    zone(w.scene(), journal, {Lanes::ledge + 20, 1, -15});
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    // W walks towards +z, from -20 through the zone centred at -15 and out at the far side.
    hold(w.engine(), {Key::W});
    // In the journal's texts "<" marks an enter and ">" a leave, with the zone named first.
    ASSERT_TRUE(w.runUntil([&] { return journal.count("Zona<Motorista") == 1; }, 5));
    // Checked at the moment of the enter: the character is still short of the zone's centre, so
    // the report came at the near face.
    EXPECT_LT(c.object->transform().position().z, -15);
    ASSERT_TRUE(w.runUntil([&] { return journal.count("Zona>Motorista") == 1; }, 5));
    // Exactly one enter and one leave, with no repeats while the character was inside.
    EXPECT_EQ(journal.events.size(), 2u);
}

TEST(CharacterController, ATriggerOnAMovingBodyReportsTheStandingCharacter) {
    TestWorld w;
    buildLevel(w.scene());
    TriggerJournal journal;
    GameObject* truck = w.scene().createObject("Caminhao");
    truck->transform().setPosition({Lanes::ledge + 10, 1.5f, -20});
    // Kinematic, so gravity and contacts leave the truck alone and the translate calls decide its
    // path.
    truck->addComponent<Rigidbody>()->setKinematic(true);
    zone(w.scene(), journal, {0, 0, 0}, truck);
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    // The truck drives past the character at 5 m/s, moved through its Transform each frame.
    for (int i = 0; i < 64 * 4; ++i) {
        // 256 frames of 5/64 make 20 m, from ledge + 10 to ledge + 30, which takes the zone right
        // across the character at ledge + 20.
        truck->transform().translate({5.0f / 64, 0, 0});
        w.runFrames(1);
    }
    EXPECT_EQ(journal.count("Zona<Motorista"), 1);
    EXPECT_EQ(journal.count("Zona>Motorista"), 1);
    // The zone passes through without pushing the character.
    EXPECT_NEAR(c.object->transform().position().x, Lanes::ledge + 20, 1e-4f);
}

TEST(CharacterController, ACollderSwitchedBackOnInsideATriggerGivesANewEnter) {
    TestWorld w;
    buildLevel(w.scene());
    TriggerJournal journal;
    // Centred on the spawn point, so the character overlaps the zone from the start and never has
    // to walk.
    zone(w.scene(), journal, {Lanes::ledge + 20, 1, -20});
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    w.runFor(0.2);
    ASSERT_EQ(journal.count("Zona<Motorista"), 1);
    // The steps run with the capsule off end the overlap. Once it is on again the same overlap
    // counts as new, taking the enters from 1 to 2 though nothing moved.
    c.controller->capsule()->setEnabled(false);
    w.runFor(0.2);
    c.controller->capsule()->setEnabled(true);
    w.runFor(0.2);
    EXPECT_EQ(journal.count("Zona<Motorista"), 2);
}
