/*
 * Builds small template trees, copies them with Scene::instantiate and compares the copy with its
 * template. The central rule is that a reference into the template's tree must end up at the
 * matching object in the copy, while a reference to something outside keeps its target. This has
 * to hold for plain fields, lists, event listeners and handles filled in by a component's own copy
 * constructor. A Probe writing to a Journal shows when the copy's creation calls run.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
class Wheel : public Component {
public:
    float radius = 0.5f;
};

// Holds one of each kind of reference that a copy has to deal with: a component, an object, a list
// of objects and an event with a bound listener.
class Rig : public Component {
public:
    Ref<Wheel> wheel;                 // points inside the copied tree
    Ref<GameObject> outside;          // points outside it
    std::vector<Ref<GameObject>> doors;
    Event<> onHorn;
    // -1 means awake hasn't run, 0 that it ran with no wheel, 1 that it found one. The template's
    // awake runs inside addComponent, before its wheel is assigned, so the template holds 0 and a
    // 1 in the copy must come from the copy's own awake.
    int awakeSawWheel = -1;
    void awake() override { awakeSawWheel = wheel ? 1 : 0; }
};
}  // namespace

TEST(Copy, CopiesHierarchyComponentsAndFieldsAndRemapsInnerReferences) {
    TestWorld w;
    auto* world = w.scene().createObject("World");
    auto* tmpl = w.scene().createObject("Truck");
    auto* body = w.scene().createObject("Body", tmpl);
    auto* door = w.scene().createObject("Door", body);
    auto* fl = w.scene().createObject("FL", tmpl);
    fl->transform().setLocalPosition({1, 0, 2});
    fl->setTag("Wheel");
    fl->setLayer(10);
    auto* wheel = fl->addComponent<Wheel>();
    // Differs from the default 0.5, so a freshly built wheel can't pass for a copied one.
    wheel->radius = 0.61f;
    auto* rig = tmpl->addComponent<Rig>();
    rig->wheel = wheel;
    rig->outside = world;
    rig->doors = {Ref<GameObject>(door)};
    int horns = 0;
    // The listener captures the local counter by reference, so the copy's listener counts into the
    // same horns.
    rig->onHorn.add(*tmpl, [&horns] { ++horns; });

    GameObject* copy = w.scene().instantiate(*tmpl);
    EXPECT_EQ(copy->name(), "Truck(Clone)");
    // Body and FL only; Door hangs under Body and is not a direct child.
    ASSERT_EQ(copy->childCount(), 2u);
    GameObject* cfl = copy->find("FL");
    ASSERT_NE(cfl, nullptr);
    EXPECT_EQ(cfl->tag(), "Wheel");
    EXPECT_EQ(cfl->layer(), 10);
    EXPECT_EQ(cfl->transform().localPosition(), Vec3(1, 0, 2));
    auto* crig = copy->getComponent<Rig>();
    ASSERT_NE(crig, nullptr);
    EXPECT_EQ(crig->wheel.get(), cfl->getComponent<Wheel>());
    EXPECT_FLOAT_EQ(crig->wheel->radius, 0.61f);
    EXPECT_EQ(crig->outside.get(), world);
    ASSERT_EQ(crig->doors.size(), 1u);
    EXPECT_EQ(crig->doors[0].get(), copy->findPath("Body/Door"));
    EXPECT_EQ(crig->awakeSawWheel, 1);  // creation code runs with the fields in place

    // The listener's target is remapped too: destroying the template leaves the copy's binding alive.
    w.scene().destroy(tmpl);
    // destroy takes effect at the end of a frame, so the template is really gone only after this
    // step.
    w.runFrames(1);
    crig->onHorn.invoke();
    EXPECT_EQ(crig->onHorn.count(), 1);
    EXPECT_EQ(horns, 1);
}

TEST(Copy, CopyUnderParentAndWithPose) {
    TestWorld w;
    auto* tmpl = w.scene().createObject("Trailer");
    tmpl->transform().setLocalPosition({5, 0, 0});
    auto* parent = w.scene().createObject("Spawn");
    parent->transform().setPosition({100, 0, 0});
    auto* a = w.scene().instantiate(*tmpl, parent);
    EXPECT_EQ(a->parent(), parent);
    // The local position 5 is kept under the parent at 100, which gives 105 in the world.
    EXPECT_NEAR(a->transform().position().x, 105, 1e-4);
    // The pose form replaces the template's own position, so its x of 5 plays no part here.
    auto* b = w.scene().instantiate(*tmpl, Pose{{1, 2, 3}, Quat::euler(0, 90, 0)});
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(b->transform().eulerAngles().y, 90, 1e-3);
    b->setName("Trailer");  // several callers keep the template's exact name
    EXPECT_EQ(b->name(), "Trailer");
}

TEST(Copy, InactiveTemplateGivesInactiveCopyThatCreatesWhenShown) {
    Journal j;
    TestWorld w;
    auto* tmpl = w.scene().createObject("T");
    auto* p = tmpl->addComponent<Probe>();
    p->journal = &j;
    tmpl->setActive(false);
    // Drops what hiding the template has just logged. The copy writes to the same journal, so from
    // here on the entries are its own.
    j.calls.clear();
    auto* copy = w.scene().instantiate(*tmpl);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(j.calls.empty());
    copy->setActive(true);
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:awake", "p:enable"}));  // the copy is created when shown
}

namespace {
// Fills its handles in its own copy constructor's body: assigned, converted, and pushed onto a growing list.
class Crew : public Component {
public:
    Crew() = default;
    // The base has to be named here: a hand-written copy constructor that leaves it out
    // default-constructs Component instead of copying it.
    Crew(const Crew& o) : Component(o) {
        wheel = o.wheel;
        anyWheel = Ref<Component>(o.wheel);
        // Nothing is reserved, so the vector reallocates as it grows and moves handles already
        // stored. A remap that relied on a handle's first address would miss them.
        for (const auto& m : o.members) members.push_back(m);
    }
    Ref<Wheel> wheel;
    Ref<Component> anyWheel;
    std::vector<Ref<GameObject>> members;
};
}  // namespace

TEST(Copy, HandlesAssignedInACopyConstructorAreRemappedToo) {
    TestWorld w;
    auto* tmpl = w.scene().createObject("Cab");
    auto* crew = tmpl->addComponent<Crew>();
    crew->wheel = w.scene().createObject("W", tmpl)->addComponent<Wheel>();
    // Nine entries make the copied list grow several times, and the distinct names show whether
    // each handle went to its own counterpart.
    for (int i = 0; i < 9; ++i) crew->members.emplace_back(w.scene().createObject("M" + std::to_string(i), tmpl));

    GameObject* copy = w.scene().instantiate(*tmpl);
    auto* c = copy->getComponent<Crew>();
    EXPECT_EQ(c->wheel.get(), copy->find("W")->getComponent<Wheel>());
    // The template never sets its anyWheel; the copy's is filled from the template's wheel and
    // must then follow the same remap.
    EXPECT_EQ(c->anyWheel.get(), c->wheel.get());
    ASSERT_EQ(c->members.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c->members[size_t(i)].get(), copy->find("M" + std::to_string(i))) << i;
}
