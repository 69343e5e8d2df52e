/*
 * Covers the object tree: active state, parenting, searches, layers and immediate destruction.
 * Each test builds a few named objects in a fresh TestWorld, changes one thing and looks at what
 * follows for the relatives. Marker ids show which component a search returned, and a Probe's
 * journal shows which calls destruction makes.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
class Marker : public Component {
public:
    int id = 0;
};
}  // namespace

TEST(Hierarchy, ActiveInHierarchyFollowsParents) {
    TestWorld w;
    auto* a = w.scene().createObject("a");
    auto* b = w.scene().createObject("b", a);
    auto* c = w.scene().createObject("c", b);
    b->setActive(false);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    // Hiding the parent leaves the child's own flag alone, which is how it comes back when the
    // parent does.
    EXPECT_TRUE(c->activeSelf());
    b->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(Hierarchy, SetParentKeepsWorldPoseAndAppends) {
    TestWorld w;
    auto* p = w.scene().createObject("p");
    // The parent is moved, turned and scaled, so keeping the world pose needs all three undone in
    // the child's local values.
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});
    p->transform().setLocalScale({2, 2, 2});
    w.scene().createObject("first", p);
    auto* x = w.scene().createObject("x");
    x->transform().setPosition({10, 0, 5});
    ASSERT_TRUE(x->setParent(p));
    // Child "first" holds index 0, so an appended child gets 1.
    EXPECT_EQ(x->siblingIndex(), 1);
    Vec3 wp = x->transform().position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.z, 5, 1e-4);
    Vec3 lp = x->transform().localPosition();
    EXPECT_NEAR(lp.x, -2.5f, 1e-4);  // 5 m along the parent's -X, at scale 2
    // World scale stays 1 under a parent scaled by 2, so the local scale must have become 0.5.
    EXPECT_NEAR(x->transform().lossyScale().x, 1.0f, 1e-5);
}

TEST(Hierarchy, CycleIsRefusedAndLogged) {
    TestWorld w;
    auto* a = w.scene().createObject("a");
    auto* b = w.scene().createObject("b", a);
    // A descendant and the object itself are both refused: setParent returns false and the tree
    // stays as it was.
    EXPECT_FALSE(a->setParent(b));
    EXPECT_FALSE(a->setParent(a));
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(w.log().contains("own child"));
}

TEST(Hierarchy, LookUps) {
    TestWorld w;
    auto* root = w.scene().createObject("Root");
    auto* a = w.scene().createObject("A", root);
    auto* b = w.scene().createObject("B", a);
    auto* c = w.scene().createObject("C", root);
    b->setTag("Vehicle");
    a->addComponent<Marker>()->id = 1;
    b->addComponent<Marker>()->id = 2;
    c->addComponent<Marker>()->id = 3;
    EXPECT_EQ(root->find("A"), a);
    EXPECT_EQ(root->find("B"), nullptr);  // direct children only
    EXPECT_EQ(root->findPath("A/B"), b);
    EXPECT_EQ(w.scene().find("Root/A/B"), b);
    EXPECT_EQ(&b->root(), root);
    EXPECT_EQ(w.scene().findWithTag("Vehicle"), b);

    std::vector<std::string> order;
    root->walk([&](GameObject& g) {
        order.push_back(g.name());
        return true;
    });
    // A parent comes before its children, and a whole branch before the next sibling: B, under A,
    // precedes C.
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "B", "C"}));

    // Hiding A hides B with it and leaves C as the one active Marker. Passing true to the searches
    // below brings the hidden ones back in.
    a->setActive(false);
    auto active = root->getComponentsInChildren<Marker>();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->id, 3);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(w.scene().findObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(w.scene().findObjectsOfType<Marker>(true).size(), 3u);
    // The search starts at the object itself, so it gives 2 and not its parent's 1.
    EXPECT_EQ(b->getComponentInParent<Marker>(true)->id, 2);
    EXPECT_EQ(w.scene().findWithTag("Vehicle"), nullptr);  // inactive objects are not found by tag
}

TEST(Hierarchy, LayerStaysIn0To31) {
    TestWorld w;
    auto* g = w.scene().createObject("g");
    g->setLayer(10);
    EXPECT_EQ(g->layer(), 10);
    g->setLayer(40);
    // 40 is clamped to the top of the range. Wrapping would have given 8, and ignoring the call
    // would have left 10.
    EXPECT_EQ(g->layer(), 31);
}

TEST(Hierarchy, DestroyingAParentDestroysItsSubtreeImmediateFormToo) {
    // Declared before the world so that it is destroyed after it; probes still write to it while
    // the world is torn down.
    Journal j;
    TestWorld w;
    auto* a = w.scene().createObject("a");
    auto* b = w.scene().createObject("b", a);
    auto* p = b->addComponent<Probe>();
    p->journal = &j;
    Ref<GameObject> rb(b);
    // The handles turn false once their target is gone; the raw pointers can't tell and must not
    // be used after the destroy.
    Ref<Probe> rp(p);
    w.scene().destroyImmediate(a);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rp);
    // No frame has run, so both calls came from inside destroyImmediate, disable first.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:disable", "p:destroy"}));
}
