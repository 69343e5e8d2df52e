/*
 * Runs VehicleSetup on models of plain boxes and checks what it leaves behind: wheel controllers,
 * axle groups, body and collider, camera, door marker and exhaust smoke. Most tests build a model
 * in a TestWorld, run the set-up directly or through setUp, and then inspect the object tree and
 * the returned controller without driving. The last one drives a truck before copying it, since
 * only wheels that have moved can show whether the copy starts from the rest pose.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// Picks wheels out of eightWheels() by name. The outer loop runs over the wheels, so the result
// keeps their front-to-rear order whatever the order of the names, and an unknown name is silently
// left out. The std::string makes the comparison one of text, not of pointers.
std::vector<WheelSpot> pick(const std::vector<const char*>& names) {
    std::vector<WheelSpot> out;
    for (const WheelSpot& w : eightWheels())
        for (const char* n : names)
            if (std::string(n) == w.name) out.push_back(w);
    return out;
}

// Gives one inner list per wheel group, in group order, with the names of the objects that carry
// the controllers. An empty group would show up as an empty list instead of vanishing.
std::vector<std::vector<std::string>> groupNames(VehicleController& vc) {
    std::vector<std::vector<std::string>> out;
    for (WheelGroup& g : vc.wheelGroups()) {
        out.emplace_back();
        for (auto& w : g.wheels) out.back().push_back(w->gameObject().name());
    }
    return out;
}

// Goes through truckPreset, which switches exhaust and module off, so tests that count children
// see only what they turned on themselves.
VehiclePreset plainPreset() {
    VehiclePreset p = truckPreset(6000, 140000);
    return p;
}

}  // namespace

TEST(VehicleSetup, WheelControllersAreNamedPlacedDirectChildrenAndTheRootIsTagged) {
    TestWorld w;
    auto spots = eightWheels();
    // The truck stands away from the origin and is turned by 30 degrees below, so a controller
    // placed along the world's axes instead of the model's would miss its wheel.
    GameObject* truck = model(w.scene(), "Caminhao", spots, {3, 0, 4});
    truck->transform().setRotation(Quat::euler(0, 30, 0));
    VehicleController* vc = setUp(*truck, plainPreset(), spots);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(truck->tag(), "Vehicle");
    EXPECT_EQ(truck->getComponent<VehicleController>(), vc);
    for (const WheelSpot& spot : spots) {
        GameObject* c = truck->find(std::string(spot.name) + "_WheelController");
        ASSERT_NE(c, nullptr) << spot.name;
        EXPECT_EQ(c->parent(), truck);
        EXPECT_NE(c->getComponent<WheelController>(), nullptr);
        EXPECT_LT(distance(c->transform().position(), truck->find(spot.name)->transform().position()), 1e-4f);
        // Half of the 1 m height that model() gives each wheel's box.
        EXPECT_NEAR(c->getComponent<WheelController>()->radius(), 0.5f, 1e-4f) << "from the wheel's mesh";
    }
    // Equal counts for the whole scene and for the truck's subtree show that no controller was
    // made outside the truck.
    EXPECT_EQ(w.scene().findObjectsOfType<WheelController>().size(), 8u);
    EXPECT_EQ(truck->getComponentsInChildren<WheelController>().size(), 8u);
}

TEST(VehicleSetup, WheelsAreGroupedIntoAxlesInTheOrderOfTheirFirstWheel) {
    std::vector<WheelSpot> trailer = {{"FL", {-1, 0.5f, -3.0f}}, {"FR", {1, 0.5f, -3.0f}},  {"FL", {-1, 0.5f, -4.3f}},
                                      {"FR", {1, 0.5f, -4.3f}},  {"FL", {-1, 0.5f, -5.6f}}, {"FR", {1, 0.5f, -5.6f}}};
    using Names = std::vector<std::vector<std::string>>;
    struct Row {
        const char* name;
        std::vector<WheelSpot> spots;
        Names groups;
        // One flag per group, true for an axle behind the middle. The trailer's axles lie at z =
        // -3, -4.3 and -5.6, so its second axle sits on the middle and does not count as rear;
        // only the third does.
        std::vector<bool> rear;
    };
    const char* wc = "_WheelController";
    auto n = [&](const char* wheel) { return std::string(wheel) + wc; };
    for (const Row& row :
         {Row{"four", fourWheels(), Names{{n("FL"), n("FR")}, {n("RL"), n("RR")}}, {false, true}},
          Row{"five, an odd FL1", pick({"FL", "FR", "FL1", "RL", "RR"}),
              Names{{n("FL"), n("FR")}, {n("FL1")}, {n("RL"), n("RR")}}, {false, false, true}},
          Row{"eight", eightWheels(),
              Names{{n("FL"), n("FR")}, {n("FL1"), n("FR1")}, {n("RL"), n("RR")}, {n("RL1"), n("RR1")}},
              {false, false, true, true}},
          Row{"three-axle trailer", trailer,
              Names{{n("FL"), n("FR")}, {n("FL"), n("FR")}, {n("FL"), n("FR")}}, {false, false, true}},
          Row{"three", pick({"FL", "FR", "RL"}), Names{{n("FL"), n("FR")}, {n("RL")}}, {false, true}},
          Row{"none", {}, Names{}, {}}}) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        GameObject* root = model(w.scene(), "Veiculo", {}, {});
        // References are gathered as the objects are made, because the trailer's names repeat:
        // wheelObjects() looks wheels up by name and would return the same FL for each axle. These
        // objects also have no mesh, so the grouping has to work without one.
        std::vector<Ref<GameObject>> wheels;
        for (const WheelSpot& s : row.spots) {
            GameObject* g = w.scene().createObject(s.name, root);
            g->transform().setLocalPosition(s.position);
            wheels.push_back(g);
        }
        auto* setup = root->addComponent<VehicleSetup>();
        setup->preset = plainPreset();
        setup->wheels = wheels;
        setup->addCamera = setup->addEnterExitPoints = false;
        VehicleController* vc = setup->run();
        EXPECT_EQ(groupNames(*vc), row.groups);
        for (size_t i = 0; i < vc->wheelGroups().size(); ++i) {
            // Only the first axle steers, even on the eight-wheel truck, whose second axle also
            // lies ahead of the middle.
            EXPECT_FLOAT_EQ(vc->powertrain().steerCoefficient(int(i)), i == 0 ? 1.0f : 0.0f);
            // The heavy truck drives and holds the handbrake on the axles behind its middle, brakes on all.
            const WheelGroup& g = vc->wheelGroups()[i];
            bool rear = row.rear[i];
            EXPECT_EQ(g.drive, rear) << i;
            EXPECT_EQ(g.handbrake, rear) << i;
            EXPECT_TRUE(g.brake) << i;
        }
        // The index is one past the last group, and 0 for the row without wheels. The call must
        // leave the groups as they are.
        vc->powertrain().setSteerCoefficient(int(row.groups.size()), 0.8f);  // no such group
        EXPECT_EQ(vc->wheelGroups().size(), row.groups.size());
        // Nothing is asserted after this; the run shows that each layout, down to no wheels at
        // all, can be stepped.
        w.runFor(0.2);
    }
}

TEST(VehicleSetup, OptionsAddACameraAndAnEnterExitMarkerOnlyWhenOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        TestWorld w;
        auto spots = fourWheels();
        GameObject* truck = model(w.scene(), "Caminhao", spots, {});
        // Counted before the set-up, because the camera becomes a root of the scene while the
        // marker and the wheel controllers go below the truck. Four wheels add 4 children without
        // the options and 5 with them.
        size_t roots = w.scene().rootCount(), children = truck->childCount();
        auto* setup = truck->addComponent<VehicleSetup>();
        setup->preset = plainPreset();
        setup->wheels = wheelObjects(*truck, spots);
        setup->addCamera = setup->addEnterExitPoints = on;
        setup->run();
        EXPECT_EQ(w.scene().rootCount(), roots + (on ? 1 : 0));
        EXPECT_EQ(truck->find("EnterExitPoint") != nullptr, on);
        // Wheel controllers and their tyre smoke are all the set-up adds below the truck without the options.
        EXPECT_EQ(truck->childCount(), children + spots.size() + (on ? 1 : 0));
        EXPECT_EQ(w.scene().findObjectOfType<Camera>() != nullptr, on);
        // Without the options there is neither a marker to measure nor a camera to be current, and
        // the find() below would have nothing to return.
        if (!on) continue;
        EXPECT_LT(distance(truck->find("EnterExitPoint")->transform().localPosition(), setup->preset.driverDoorPosition),
                  1e-5f);
        w.runFor(0.5);
        EXPECT_EQ(Camera::current(w.scene()), w.scene().findObjectOfType<Camera>());
    }
}

TEST(VehicleSetup, ReusesARigidbodyAndFitsABoxOnlyWithoutASolidColliderBelow) {
    // What lies below the root before the set-up. A trigger blocks nothing, so TriggerOnly must
    // get a fitted box just as Nothing does.
    enum Below { Nothing, SolidCollider, TriggerOnly };
    for (Below below : {Nothing, SolidCollider, TriggerOnly}) {
        SCOPED_TRACE(int(below));
        TestWorld w;
        auto spots = fourWheels();
        GameObject* truck = model(w.scene(), "Caminhao", spots, {});
        // Added ahead of the set-up, so the checks below can tell a reused body, which takes over
        // the preset's 6000 kg, from a second one.
        auto* existing = truck->addComponent<Rigidbody>();
        if (below != Nothing) {
            GameObject* c = w.scene().createObject("colliderCabine", truck);
            c->addComponent<BoxCollider>()->setTrigger(below == TriggerOnly);
        }
        VehicleController* vc = setUp(*truck, plainPreset(), spots);
        EXPECT_EQ(vc->body(), existing);
        EXPECT_EQ(truck->getComponents<Rigidbody>().size(), 1u);
        EXPECT_FLOAT_EQ(existing->mass(), 6000);
        // Looks on the root itself, so the child's collider is not mistaken for a fitted one.
        auto* box = truck->getComponent<BoxCollider>();
        EXPECT_EQ(box != nullptr, below != SolidCollider);
        if (!box) continue;
        // The model without its wheels: the 2.4 x 1.6 x 7 m body 1.8 m up.
        EXPECT_NEAR(box->size().x, 2.4f, 1e-4f);
        EXPECT_NEAR(box->size().y, 1.6f, 1e-4f);
        EXPECT_NEAR(box->size().z, 7.0f, 1e-4f);
        // The body spans y = 1.0 to 2.6. Had the wheels, which reach down to 0, been included, the
        // box would be 2.6 m high and centred at 1.3.
        EXPECT_NEAR(box->center().y, 1.8f, 1e-4f);
    }
}

TEST(VehicleSetup, ExhaustSmokeGoesOnTheModelsObjectOrANewOneAndStaysStopped) {
    for (bool modelled : {false, true}) {
        SCOPED_TRACE(modelled);
        TestWorld w;
        auto spots = fourWheels();
        GameObject* truck = model(w.scene(), "Caminhao", spots, {});
        GameObject* own = nullptr;
        if (modelled) {
            GameObject* cab = truck->find("Cabine");
            own = w.scene().createObject("ExhaustSmokeSemi", cab);
            // Switched off and nested below the cab, so the set-up has to find an inactive object
            // deep in the tree. A search that passed it over would add a second one and break the
            // count below.
            own->setActive(false);
        }
        VehiclePreset p = plainPreset();
        p.hasExhaust = true;
        p.exhaustPosition = {0.8f, 3.5f, 1.2f};
        setUp(*truck, p, spots);
        std::vector<GameObject*> named;
        // Walks the tree instead of calling find(), which gives one object and would hide a
        // duplicate.
        truck->walk([&](GameObject& g) {
            if (g.name() == "ExhaustSmokeSemi") named.push_back(&g);
            return true;
        });
        ASSERT_EQ(named.size(), 1u) << "one object of that name, whichever it is";
        if (modelled) {
            EXPECT_EQ(named[0], own);
        } else {
            EXPECT_LT(distance(named[0]->transform().localPosition(), p.exhaustPosition), 1e-5f);
        }
        auto* ps = named[0]->getComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->playOnAwake);
        // Activation is when a system that plays on awake would start by itself. The engine was
        // never started, so the smoke has to stay off.
        named[0]->setActive(true);
        w.runFor(0.5);
        EXPECT_FALSE(ps->isPlaying());
    }
}

TEST(VehicleSetup, ACopyOfASetUpVehicleDrivesItsOwnWheelsFromTheirRestPose) {
    Road r(6000, 80, fourWheels());
    r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
    r.vc->input().setThrottle(0.3f);
    r.w.runFor(2.0);  // the wheel objects are turned and raised now
    r.vc->input().setThrottle(0);
    // Copied while the original's wheels are off their modelled pose, and set down 20 m to the
    // side on the same ground.
    GameObject* copy = r.w.scene().instantiate(*r.truck, Pose{{20, 0.3f, -900}, Quat::identity()});
    auto* vc = copy->getComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    ASSERT_EQ(vc->wheels().size(), 4u);
    // References that still led to the original would make the copy move the first truck's wheels,
    // so both the controllers and the objects they move must lie below the copy.
    for (WheelController* wc : vc->wheels()) {
        EXPECT_TRUE(wc->gameObject().isChildOf(*copy)) << "the copy's own controllers";
        EXPECT_TRUE(wc->wheelObject->isChildOf(*copy)) << "moving the copy's own wheels";
    }
    r.w.runFor(3.0);
    GameObject* fl = copy->find("FL");
    WheelController* wc = copy->find("FL_WheelController")->getComponent<WheelController>();
    // The wheel's height in the copy's own frame, less the modelled 0.5 m, is how far the
    // suspension has raised it. If the copy had taken the raised pose as its rest, the original's
    // lift would be added on top and this would exceed the compression.
    float up = copy->transform().inverseTransformPoint(fl->transform().position()).y - 0.5f;
    EXPECT_NEAR(up, wc->compression(), 1e-3f) << "from the modelled rest height, not the original's raised one";
    EXPECT_TRUE(vc->groundDetection().allGrounded());
}
