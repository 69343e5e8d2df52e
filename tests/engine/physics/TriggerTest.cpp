/*
 * Runs scenes with trigger colliders and counts the enter and exit events that TriggerLog
 * components write to a shared TriggerJournal. An event is named by the object that logged it,
 * then < for enter or > for exit, then the other collider's object, as in "Zona<c0". The helpers
 * make a moving body and a static zone, and the tests hang colliders on them, let the world run
 * and compare the counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/common/TestWorld.h"
#include "tests/common/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;

namespace {

// The log keeps the journal's address, so logs on different objects add to the same counts.
TriggerLog* logOn(GameObject& g, TriggerJournal& j) {
    auto* l = g.addComponent<TriggerLog>();
    l->journal = &j;
    return l;
}

// A body without gravity driving along +X from x = -10 at 5 m/s.
GameObject* drivingTruck(Scene& s, TriggerJournal& j) {
    // The truck itself has no collider; callers add child objects for that. Its log sits on the
    // body's object and hears the events of those child colliders.
    GameObject* truck = s.createObject("Truck");
    truck->transform().setPosition({-10, 0, 0});
    auto* rb = truck->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});
    logOn(*truck, j);
    return truck;
}

GameObject* zone(Scene& s, TriggerJournal& j, const std::string& name = "Zona", Vec3 at = {}) {
    // A 4 unit cube with no body, so at the origin it covers x = -2 to 2.
    GameObject* z = boxObject(s, name, at, {4, 4, 4}, true);
    logOn(*z, j);
    return z;
}

}  // namespace

TEST(Triggers, EnterAndExitTable) {
    struct Row {
        const char* name;
        std::function<void(Scene&, TriggerJournal&)> build;
        // Event names with the exact count expected; 0 states that the event must not happen.
        std::vector<std::pair<std::string, int>> expect;
    };
    std::vector<Row> rows = {
        {"each of five colliders of a truck enters and leaves a zone",
         [](Scene& s, TriggerJournal& j) {
             zone(s, j);
             GameObject* truck = drivingTruck(s, j);
             // The boxes stand at z = -1, -0.5, 0, 0.5 and 1 and are 0.4 wide, so they do not
             // touch each other and all reach the zone together. Each child hears its own meeting
             // once, while the truck hears all five.
             for (int i = 0; i < 5; ++i)
                 logOn(*boxObject(s, "c" + std::to_string(i), {0, 0, -1.0f + 0.5f * i}, {0.4f, 0.4f, 0.4f}, false,
                                  truck),
                       j);
         },
         {{"Zona<c0", 1}, {"Zona<c4", 1}, {"Zona>c0", 1}, {"Zona>c4", 1}, {"c2<Zona", 1}, {"c2>Zona", 1},
          {"Truck<Zona", 5}, {"Truck>Zona", 5}}},
        {"a hitch sphere on a body meets a kingpin trigger box",
         [](Scene& s, TriggerJournal& j) {
             GameObject* kingpin = boxObject(s, "Kingpin", {}, {0.3f, 0.3f, 0.3f}, true);
             logOn(*kingpin, j);
             GameObject* truck = drivingTruck(s, j);
             GameObject* hitch = s.createObject("Hitch", truck);
             hitch->addComponent<SphereCollider>()->setRadius(0.4f);
             // Both colliders are triggers here. They still meet, because the hitch belongs to a
             // moving body.
             hitch->getComponent<SphereCollider>()->setTrigger(true);
             logOn(*hitch, j);
         },
         {{"Kingpin<Hitch", 1}, {"Hitch<Kingpin", 1}, {"Truck<Kingpin", 1}, {"Hitch>Kingpin", 1}}},
        {"a hitch sphere grazing a kingpin box meets it, one passing 0.15 m clear does not",
         [](Scene& s, TriggerJournal& j) {
             // The sphere's radius is 0.4. This box's near face is at z = 0.5 - 0.15 = 0.35, an
             // overlap of 0.05; the face of the next one is at -0.7 + 0.15 = -0.55, which leaves
             // 0.15 free.
             logOn(*boxObject(s, "Kingpin", {0, 0, 0.5f}, {0.3f, 0.3f, 0.3f}, true), j);
             logOn(*boxObject(s, "Clear", {0, 0, -0.7f}, {0.3f, 0.3f, 0.3f}, true), j);
             GameObject* hitch = s.createObject("Hitch", drivingTruck(s, j));
             hitch->addComponent<SphereCollider>()->setRadius(0.4f);
             hitch->getComponent<SphereCollider>()->setTrigger(true);
             logOn(*hitch, j);
         },
         {{"Hitch<Kingpin", 1}, {"Hitch>Kingpin", 1}, {"Hitch<Clear", 0}}},
        {"a kingpin box held inside a hitch sphere stays inside",
         [](Scene& s, TriggerJournal& j) {
             GameObject* truck = drivingTruck(s, j);
             // Cancels the start position and speed from drivingTruck, so the sphere stays at the
             // origin for the whole run.
             truck->transform().setPosition({});
             truck->getComponent<Rigidbody>()->setVelocity({});
             GameObject* hitch = s.createObject("Hitch", truck);
             hitch->addComponent<SphereCollider>()->setRadius(0.4f);
             hitch->getComponent<SphereCollider>()->setTrigger(true);
             logOn(*hitch, j);
             GameObject* other = s.createObject("Trailer");
             auto* rb = other->addComponent<Rigidbody>();
             rb->setUseGravity(false);
             // The farthest corner, (0.15, 0.15, 0.1), is about 0.23 from the centre of a sphere
             // of radius 0.4. The surfaces never cross, so the overlap has to be found by volume,
             // and it must not flicker into an exit.
             logOn(*boxObject(s, "Pino", {0.05f, 0, 0}, {0.2f, 0.3f, 0.2f}, true, other), j);
         },
         {{"Hitch<Pino", 1}, {"Hitch>Pino", 0}}},
        {"two static triggers never meet",
         [](Scene& s, TriggerJournal& j) {
             // The zones overlap from x = -1 to 2, but neither has a body.
             zone(s, j);
             zone(s, j, "Outra", {1, 0, 0});
         },
         {{"Zona<Outra", 0}, {"Outra<Zona", 0}}},
        {"a moving trigger passes a standing body",
         [](Scene& s, TriggerJournal& j) {
             Rigidbody* standing = dynamicBox(s, "Parado", {0, 0, 0}, {1, 1, 1});
             standing->setUseGravity(false);
             // Put to sleep before the run, so the events have to come from the moving trigger and
             // not from the resting body's own motion.
             standing->sleep();
             logOn(standing->gameObject(), j);
             GameObject* truck = drivingTruck(s, j);
             logOn(*boxObject(s, "Sensor", {}, {1, 1, 1}, true, truck), j);
         },
         {{"Parado<Sensor", 1}, {"Sensor<Parado", 1}, {"Parado>Sensor", 1}}},
        {"layers that do not meet give no events",
         [](Scene& s, TriggerJournal& j) {
             zone(s, j)->setLayer(3);
             GameObject* truck = drivingTruck(s, j);
             // The layer is set on the child that holds the collider and not on the truck, yet the
             // truck's log must stay silent too.
             boxObject(s, "c0", {}, {1, 1, 1}, false, truck)->setLayer(10);
             s.system<PhysicsWorld>().ignoreLayerCollision(3, 10);
         },
         {{"Zona<c0", 0}, {"Truck<Zona", 0}}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world and journal for each row keep counts, objects and the ignored layer pair
        // from reaching the next one.
        TestWorld w;
        TriggerJournal j;
        row.build(w.scene(), j);
        w.runFor(4.0);  // the truck passes x = 0 and leaves the 4 m zone well behind
        for (auto& [event, n] : row.expect) EXPECT_EQ(j.count(event), n) << event;
    }
}

TEST(Triggers, OtherColliderGivesObjectTagAndRoot) {
    TestWorld w;
    Scene& s = w.scene();
    // Copies the names out during the callback, so they can be checked after the run without
    // holding on to the collider.
    struct Seen : Component {
        std::string tag, root, object;
        void onTriggerEnter(Collider& other) override {
            tag = other.gameObject().tag();
            root = other.gameObject().root().name();
            object = other.gameObject().name();
        }
    };
    auto* seen = boxObject(s, "Zona", {}, {4, 4, 4}, true)->addComponent<Seen>();
    TriggerJournal j;
    GameObject* truck = drivingTruck(s, j);
    truck->setTag("Vehicle");
    GameObject* c = boxObject(s, "Colisor", {}, {1, 1, 1}, false, truck);
    // The child and its root carry different tags, so reading the wrong object would show.
    c->setTag("Carga");
    // The box's front starts at x = -9.5 and reaches the zone at -2 after 7.5 / 5 = 1.5 s, well
    // within the run.
    w.runFor(2.5);
    EXPECT_EQ(seen->object, "Colisor");
    EXPECT_EQ(seen->tag, "Carga");
    EXPECT_EQ(seen->root, "Truck");
}

TEST(Triggers, DisablingInsideGivesNoExitAndEnablingGivesANewEnter) {
    TestWorld w;
    Scene& s = w.scene();
    TriggerJournal j;
    zone(s, j);
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 0, 0}, {1, 1, 1});
    rb->setUseGravity(false);
    // The box starts inside the zone without crossing its edge, and that still counts as an enter.
    w.runFrames(3);
    EXPECT_EQ(j.count("Zona<Caixa"), 1);
    auto* box = rb->getComponent<BoxCollider>();
    box->setEnabled(false);
    w.runFrames(5);
    EXPECT_EQ(j.count("Zona>Caixa"), 0);
    box->setEnabled(true);
    w.runFrames(3);
    // The second enter shows that disabling dropped the overlap silently; had it been remembered,
    // the count would have stayed at 1.
    EXPECT_EQ(j.count("Zona<Caixa"), 2);
    // Destroying inside: no exit either.
    s.destroy(&rb->gameObject());
    w.runFrames(5);
    EXPECT_EQ(j.count("Zona>Caixa"), 0);
}

TEST(Triggers, BecomingATriggerInsideStartsOverlapping) {
    TestWorld w;
    Scene& s = w.scene();
    TriggerJournal j;
    GameObject* zoneObject = boxObject(s, "Zona", {}, {4, 4, 4}, false);
    logOn(*zoneObject, j);
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 0, 0}, {1, 1, 1});
    rb->setUseGravity(false);
    // A kinematic body is not pushed out of the solid box it starts in, so it is still inside when
    // that box becomes a trigger.
    rb->setKinematic(true);
    w.runFrames(3);
    EXPECT_EQ(j.count("Zona<Caixa"), 0);
    zoneObject->getComponent<BoxCollider>()->setTrigger(true);
    w.runFrames(3);
    EXPECT_EQ(j.count("Zona<Caixa"), 1);
}
