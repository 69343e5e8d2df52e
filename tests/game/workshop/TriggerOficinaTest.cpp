/*
 * Sends trigger enter and exit to a workshop zone by hand and checks what they do to the menu and
 * to the mass slider's listeners. Zona wires a closed menu, a slider, a zone and a truck with a
 * second tagged collider on a child. The tests pick which collider enters or leaves, then read the
 * menu's active flag, the runtime listener count and rigValue. Listeners from the scene build are
 * kept apart from those added at run time, because the two fare differently when the truck leaves.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/workshop/HUDOficina.h"
#include "game/workshop/TriggerOficina.h"
#include "tests/common/TestWorld.h"

namespace {

using engine::GameObject;

struct Zona {
    testing_support::TestWorld w{1.0f / 64.0f};
    GameObject* zone = nullptr;
    GameObject* menu = nullptr;
    engine::Slider* mass = nullptr;
    GameObject* truck = nullptr;
    GameObject* child = nullptr;
    game::RigidbodyConfig* rig = nullptr;
    int sceneCalls = 0;

    Zona() {
        engine::Log::setConsoleEnabled(false);
        w.load([this](engine::Scene& s) {
            auto* hud = s.createObject("HUDOficina")->addComponent<game::HUDOficina>();
            menu = s.createObject("MenuOficina");
            menu->setActive(false);
            hud->oficinaMenu = menu;
            mass = s.createObject("SlideMass")->addComponent<engine::Slider>();
            mass->setMaxValue(10000);
            // Stands for a listener wired in the scene. It is not part of runtimeListenerCount(),
            // so the tests follow it through sceneCalls instead.
            mass->onValueChanged.addPersistentListener([this](float) { ++sceneCalls; });
            hud->slideMass = mass;
            zone = s.createObject("Oficina");
            zone->addComponent<engine::BoxCollider>()->setTrigger(true);
            zone->addComponent<game::TriggerOficina>()->hudOf = hud;
            truck = s.createObject("Caminhao");
            truck->setTag("Vehicle");
            truck->addComponent<engine::BoxCollider>();
            rig = truck->addComponent<game::RigidbodyConfig>();
            // The child carries the tag and a collider but no RigidbodyConfig, so it can open the
            // menu without giving the slider anything to bind to.
            child = s.createObject("Collider", truck);
            child->setTag("Vehicle");
            child->addComponent<engine::BoxCollider>();
        });
    }
    // Calls the handler directly, so the objects' positions play no part. The object must have a
    // collider, since the pointer is dereferenced unchecked.
    void enter(GameObject& g) { zone->sendTriggerEnter(*g.getComponent<engine::Collider>()); }
    void exit(GameObject& g) { zone->sendTriggerExit(*g.getComponent<engine::Collider>()); }
};

TEST(TriggerOficina, RootColliderOpensTheMenuAndBindsMassAChildColliderOnlyOpens) {
    Zona z;
    z.enter(*z.child);
    EXPECT_TRUE(z.menu->activeSelf());
    EXPECT_EQ(z.mass->onValueChanged.runtimeListenerCount(), 0);
    z.enter(*z.truck);
    EXPECT_EQ(z.mass->onValueChanged.runtimeListenerCount(), 1);
    z.mass->setValue(5200);
    EXPECT_EQ(z.rig->rigValue, 5200);
    EXPECT_EQ(z.sceneCalls, 1);
}

TEST(TriggerOficina, FirstVehicleColliderToLeaveClosesTheMenu) {
    Zona z;
    z.enter(*z.truck);
    z.enter(*z.child);
    z.exit(*z.child);
    EXPECT_FALSE(z.menu->activeSelf()) << "the root is still inside";
    EXPECT_EQ(z.mass->onValueChanged.runtimeListenerCount(), 1) << "a child collider leaves the binding";
}

TEST(TriggerOficina, RootLeavingTakesAwayEveryCodeListenerAndKeepsTheScenes) {
    Zona z;
    int other = 0;
    // Added before the truck enters, so two runtime listeners are present when the root leaves and
    // the count must fall from 2 to 0.
    z.mass->onValueChanged.addListener([&](float) { ++other; });
    z.enter(*z.truck);
    z.exit(*z.truck);
    EXPECT_FALSE(z.menu->activeSelf());
    EXPECT_EQ(z.mass->onValueChanged.runtimeListenerCount(), 0);
    z.mass->setValue(3000);
    EXPECT_EQ(other, 0) << "other parts' listeners go too";
    EXPECT_EQ(z.sceneCalls, 1);
    EXPECT_NE(z.rig->rigValue, 3000);
}

TEST(TriggerOficina, ColliderNotTaggedVehicleDoesNothing) {
    Zona z;
    GameObject* player = z.w.scene().createObject("Motorista");
    player->setTag("Player");
    player->addComponent<engine::BoxCollider>();
    // With a RigidbodyConfig and a collider in place, the tag is the one thing that sets this
    // object apart from the truck.
    player->addComponent<game::RigidbodyConfig>();
    z.enter(*player);
    EXPECT_FALSE(z.menu->activeSelf());
    EXPECT_EQ(z.mass->onValueChanged.runtimeListenerCount(), 0);
    // Opened by hand, since an exit that wrongly closed the menu would go unseen on a closed one.
    z.menu->setActive(true);
    z.exit(*player);
    EXPECT_TRUE(z.menu->activeSelf());
}

}  // namespace
