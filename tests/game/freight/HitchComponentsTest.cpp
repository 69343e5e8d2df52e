/*
 * Tests the parts that couple a trailer to a truck and those that give a trailer its physics. Two
 * hitches are covered: one catches marked colliders by contact and holds the joint on the truck,
 * the other is told to attach and puts the joint on the trailer. The remaining tests check what
 * the trailer components create or configure on their objects, such as bodies, trigger spheres and
 * wheel colliders. Most scenes are built first and then run for a few frames, because much of this
 * work happens in start-up or physics steps.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/freight/AttachPointTrailer.h"
#include "game/freight/AttachmentPointTruck.h"
#include "game/freight/SemiTrailerMono.h"
#include "game/freight/SemiTrailerMonoModule.h"
#include "game/freight/TrailerHitchMono.h"
#include "game/freight/TrailerPhysics.h"
#include "tests/game/freight/TrailerFixture.h"

using namespace engine;
using namespace trailer_test;
using testing_support::TestWorld;
using Restrictions = game::AttachmentPointTruck::JointRestrictions;

namespace {

// The box is centred on the position, so sizes matter for contact: a box 4 long at z = 0 reaches
// from -2 to 2.
GameObject* body(Scene& s, const char* name, Vec3 at, Vec3 size, float mass = 500) {
    GameObject* g = s.createObject(name);
    g->transform().setPosition(at);
    g->addComponent<BoxCollider>()->setSize(size);
    g->addComponent<Rigidbody>()->setMass(mass);
    return g;
}

// Gathers the six axes in a fixed order, linear x, y, z and then angular x, y, z, so that one
// comparison covers the whole joint. The constants below rely on the same order.
std::array<JointMotion, 6> motions(const ConfigurableJoint& j) {
    return {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion};
}

constexpr std::array<JointMotion, 6> kAllLocked = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked,
                                                   JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
constexpr std::array<JointMotion, 6> kAllFree = {JointMotion::Free, JointMotion::Free, JointMotion::Free,
                                                 JointMotion::Free, JointMotion::Free, JointMotion::Free};

}  // namespace

// Set copies the restrictions to the joint and Get copies the joint back. Reset frees the joint
// but keeps the stored values, so Set could lock it again. Get after the reset therefore reads
// Limited for the one axis changed by hand and Free for x.
TEST(AttachmentPointTruck, TheDefaultRestrictionsLockAllSixAndResetFreesTheJointOnly) {
    TestWorld w(kStep);
    auto* j = w.scene().createObject("Junta")->addComponent<ConfigurableJoint>();
    Restrictions r;
    r.Set(*j);
    EXPECT_EQ(motions(*j), kAllLocked);
    r.Reset(*j);
    EXPECT_EQ(motions(*j), kAllFree);
    EXPECT_EQ(r.motionX, JointMotion::Locked);
    EXPECT_EQ(r.angularMotionZ, JointMotion::Locked);
    j->angularYMotion = JointMotion::Limited;
    r.Get(*j);
    EXPECT_EQ(r.angularMotionY, JointMotion::Limited);
    EXPECT_EQ(r.motionX, JointMotion::Free);
}

TEST(AttachmentPointTruck, CatchesOnlyCollidersWhoseObjectCarriesTheMarker) {
    TestWorld w(kStep);
    Scene& s = w.scene();
    GameObject* truck = body(s, "Caminhao", {0, 5, 0}, {2, 1, 4}, 8000);
    // Kinematic, so the truck stays at height 5 without ground under it.
    truck->getComponent<Rigidbody>()->setKinematic(true);
    GameObject* point = s.createObject("Engate", truck);
    point->transform().setLocalPosition({0, 0, -3});
    auto* hitch = point->addComponent<game::AttachmentPointTruck>();
    hitch->joint = truck->addComponent<ConfigurableJoint>();
    hitch->joint->connectedAnchor = truck->transform().position();
    // Lies exactly on the hitch point at z = -3, but covers z -3.25 to -2.75 and so stays clear of
    // the truck body, which ends at -2. Its lack of a marker is then what keeps it from being
    // caught.
    GameObject* plain = body(s, "SemMarca", {0, 5, -3}, {0.5f, 0.5f, 0.5f});
    plain->getComponent<Rigidbody>()->setUseGravity(false);
    w.runFrames(3);
    EXPECT_FALSE(hitch->attachmentPoint);
    // Removed before the marked body takes the same place, so the two do not push each other away.
    s.destroy(plain);
    GameObject* marked = body(s, "Reboque", {0, 5, -3}, {0.5f, 0.5f, 0.5f});
    marked->addComponent<game::AttachPointTrailer>();
    w.runFrames(3);
    EXPECT_TRUE(hitch->attachmentPoint);
    EXPECT_EQ(hitch->rb.get(), marked->getComponent<Rigidbody>());
    // The joint sits on the truck and the caught trailer becomes its connected body. The trailer
    // has to stay dynamic, or it would not follow the joint.
    EXPECT_EQ(hitch->joint->connectedBody.get(), marked->getComponent<Rigidbody>());
    EXPECT_FALSE(marked->getComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(motions(*hitch->joint), kAllLocked);
}

// The marked object has a collider but no body, so there is nothing a joint could hold. The hitch
// must stay empty and name the object in its warning.
TEST(AttachmentPointTruck, AMarkerWithoutARigidBodyIsSkippedWithAWarning) {
    TestWorld w(kStep);
    Scene& s = w.scene();
    GameObject* point = s.createObject("Engate");
    point->addComponent<Rigidbody>()->setKinematic(true);  // a truck's hitch rides on its body
    auto* hitch = point->addComponent<game::AttachmentPointTruck>();
    GameObject* marked = s.createObject("Reboque");
    marked->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    marked->addComponent<game::AttachPointTrailer>();
    w.runFrames(3);
    EXPECT_FALSE(hitch->attachmentPoint);
    EXPECT_TRUE(w.log().contains("AttachPointTrailer sem Rigidbody: Reboque"));
}

namespace {

// A truck body on the ground with TrailerHitchMono, and a trailer body hanging behind it.
struct Mono {
    TestWorld w{kStep};
    GameObject* truck = nullptr;
    GameObject* trailer = nullptr;
    game::TrailerHitchMono* hitch = nullptr;
    int attachedEvents = 0, detachedEvents = 0;

    // The attachment point ends up at (0, 1.5, -2.5) and the pin at (0.3, 2, -3), about 0.77 m
    // apart. Attaching therefore has to move the trailer visibly, not just create a joint. The pin
    // has no body of its own; the hitch must use the one on its parent. The break force is set
    // before attaching, and the closing frame lets the components start.
    explicit Mono(float breakForce) {
        Scene& s = w.scene();
        vehicle_test::boxGround(s, 100);
        truck = body(s, "Caminhao", {0, 0.5f, 0}, {2, 1, 4}, 8000);
        GameObject* point = s.createObject("AttachmentPoint", truck);
        point->transform().setLocalPosition({0, 1, -2.5f});
        trailer = body(s, "Reboque", {0.3f, 2, -6}, {1, 0.5f, 6});
        hitch = truck->addComponent<game::TrailerHitchMono>();
        hitch->attachmentPoint = point;
        hitch->breakForce = breakForce;
        GameObject* pin = s.createObject("Pino", trailer);
        pin->transform().setLocalPosition({0, 0, 3});
        auto* pinCollider = pin->addComponent<BoxCollider>();
        pinCollider->setSize({0.2f, 0.2f, 0.2f});
        pinCollider->setTrigger(true);
        hitch->manualTrailerCollider = pinCollider;
        hitch->onTrailerAttach.add([this] { ++attachedEvents; });
        hitch->onTrailerDetach.add([this] { ++detachedEvents; });
        w.runFrames(1);
    }
};

}  // namespace

// Here the joint belongs to the trailer and connects to the truck's body, the reverse of
// AttachmentPointTruck. Attaching brings the pin onto the attachment point at once, within 0.1 mm.
// After two seconds of hanging, the joint may have given way by at most 5 cm.
TEST(TrailerHitchMono, AttachesManuallyAtTheAttachmentPoint) {
    Mono m(kInfinity);
    m.hitch->AttachTrailerManual();
    EXPECT_TRUE(m.hitch->attached);
    EXPECT_EQ(m.attachedEvents, 1);
    EXPECT_TRUE(m.w.log().contains("Trailer anexado manualmente!"));
    ConfigurableJoint* j = m.hitch->joint.get();
    ASSERT_TRUE(j);
    EXPECT_EQ(&j->gameObject(), m.trailer);
    EXPECT_EQ(j->connectedBody.get(), m.truck->getComponent<Rigidbody>());
    EXPECT_EQ(j->angularZMotion, JointMotion::Free);
    EXPECT_EQ(j->angularXMotion, JointMotion::Locked);
    EXPECT_LT(distance(m.trailer->find("Pino")->transform().position(), m.hitch->attachmentPoint->transform().position()),
              1e-4f);
    m.w.runFor(2.0);
    EXPECT_TRUE(m.hitch->attached);
    EXPECT_LT(distance(m.trailer->find("Pino")->transform().position(), m.hitch->attachmentPoint->transform().position()),
              0.05f);
    m.hitch->DetachTrailer();
    EXPECT_FALSE(m.hitch->attached);
    EXPECT_EQ(m.detachedEvents, 1);
    EXPECT_TRUE(m.w.log().contains("Trailer desanexado!"));
}

// The 500 kg trailer hangs from a joint that breaks at 10, far less than its weight, so it gives
// way almost at once. The hitch must notice the lost joint by itself, clear its state and report
// the detachment once, not on each following step.
TEST(TrailerHitchMono, AJointBrokenByASmallBreakForceDetachesAtTheNextStep) {
    Mono m(10);
    m.hitch->AttachTrailerManual();
    ASSERT_TRUE(m.hitch->attached);
    m.w.runFor(1.0);
    EXPECT_FALSE(m.hitch->attached);
    EXPECT_FALSE(m.hitch->joint);
    EXPECT_EQ(m.detachedEvents, 1);
    EXPECT_EQ(m.w.log().count("Trailer desanexado!"), 1);
}

TEST(TrailerHitchMono, ItsWarningsAndError) {
    // Three separate failures: no trailer collider set, a collider without a body, and a hitch
    // without an attachment point. The first two are logged during the call, the third after a
    // frame has run.
    Mono m(kInfinity);
    m.hitch->manualTrailerCollider.reset();
    m.hitch->AttachTrailerManual();
    EXPECT_TRUE(m.w.log().contains("ManualTrailerCollider não está definido!"));
    GameObject* loose = m.w.scene().createObject("Solto");
    auto* c = loose->addComponent<BoxCollider>();
    m.hitch->AttachTrailer(c);
    EXPECT_TRUE(m.w.log().contains("Trailer precisa ter Rigidbody!"));
    EXPECT_FALSE(m.hitch->attached);
    auto* bare = m.w.scene().createObject("SemPonto")->addComponent<game::TrailerHitchMono>();
    (void)bare;
    m.w.runFrames(1);
    EXPECT_TRUE(m.w.log().contains("AttachmentPoint não está definido!"));
}

// Three modules cover the start-up paths: one outside any vehicle, one under a vehicle but without
// a point, and one complete. Each message names the object that carries the module, so the detach
// text says Modulo and not Carreta.
TEST(TrailerModuleMono, ItsTwoErrorsAndItsTrigger) {
    TestWorld w(kStep);
    Scene& s = w.scene();
    s.createObject("SemVeiculo")->addComponent<game::SemiTrailerMonoModule::TrailerModuleMono>();
    GameObject* trailer = s.createObject("Carreta");
    trailer->addComponent<VehicleController>();
    auto* noPoint = s.createObject("SemPonto", trailer)->addComponent<game::SemiTrailerMonoModule::TrailerModuleMono>();
    (void)noPoint;
    GameObject* holder = s.createObject("Modulo", trailer);
    auto* good = holder->addComponent<game::SemiTrailerMonoModule::TrailerModuleMono>();
    GameObject* point = s.createObject("Ponto", trailer);
    good->attachmentPoint = point;
    good->attachmentLayer = 7;
    w.runFrames(1);
    EXPECT_TRUE(w.log().contains("[TrailerModuleMono] Nenhum VehicleController encontrado no trailer: SemVeiculo"));
    EXPECT_TRUE(w.log().contains("[TrailerModuleMono] attachmentPoint não atribuído no trailer: SemPonto"));
    // The sphere was not added by the test: start-up creates it on the assigned point, as a
    // trigger so that it detects contact without pushing. The point also takes the module's
    // attachment layer, 7.
    auto* sphere = point->getComponent<SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.4f);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(point->layer(), 7);
    EXPECT_EQ(good->vehicleController.get(), trailer->getComponent<VehicleController>());
    good->OnDetach();
    EXPECT_TRUE(w.log().contains("[TrailerModuleMono] Trailer 'Modulo' foi desengatado."));
}

// No frame runs, so the body and the point exist as soon as addComponent returns. The created
// point is a child of the trailer, at its origin.
TEST(SemiTrailerMono, AddedByCodeEnsuresABodyAndAnAttachmentPoint) {
    TestWorld w(kStep);
    GameObject* trailer = w.scene().createObject("Carreta");
    auto* semi = trailer->addComponent<game::SemiTrailerMono>();
    EXPECT_TRUE(trailer->getComponent<Rigidbody>());
    ASSERT_TRUE(semi->attachmentPoint);
    EXPECT_EQ(semi->attachmentPoint.get(), trailer->find("AttachmentPoint"));
    EXPECT_EQ(semi->attachmentPoint->transform().localPosition(), Vec3{});
}

namespace {

// Names decide the layout: a final L puts a wheel at x = -1, any other ending at x = 1, and each
// wheel sits 1 m behind the previous one, from z = 2. Names must not be empty, since the last
// character is read.
GameObject* physicsTrailer(Scene& s, std::initializer_list<const char*> wheels, bool renderers) {
    GameObject* g = body(s, "Carreta", {0, 1, 0}, {2, 0.5f, 6});
    float z = 2;
    for (const char* name : wheels) {
        GameObject* wheel = s.createObject(name, g);
        wheel->transform().setLocalPosition({name[std::string(name).size() - 1] == 'L' ? -1.0f : 1.0f, -0.3f, z});
        z -= 1;
        if (renderers) {
            wheel->addComponent<MeshFilter>(vehicle_test::boxMesh({0.3f, 0.9f, 0.9f}));
            wheel->addComponent<MeshRenderer>();
        }
    }
    return g;
}

// Finds the generated objects by name prefix, independently of the component's own list. Objects
// already marked for destruction can still be children, so they are skipped; counting them would
// make a replacement look like a duplication.
std::vector<GameObject*> colliderObjects(GameObject& trailer) {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < trailer.childCount(); ++i)
        if (trailer.child(i)->name().starts_with(game::TrailerPhysics::kColliderPrefix) && !trailer.child(i)->destroying())
            out.push_back(trailer.child(i));
    return out;
}

}  // namespace

// RodaL gets no wheel collider because its name does not match, so three wheels yield two. The
// mesh is 0.9 high, which gives a radius of 0.45. The mass of 500 set by the helper is overwritten
// with 1500.
TEST(TrailerPhysics, WheelCollidersForWheelNamesWithTheRenderersRadius) {
    TestWorld w(kStep);
    GameObject* t = physicsTrailer(w.scene(), {"WheelL", "WheelR", "RodaL"}, true);
    auto* p = t->addComponent<game::TrailerPhysics>();
    w.runFrames(1);
    EXPECT_FLOAT_EQ(t->getComponent<Rigidbody>()->mass(), 1500);
    ASSERT_EQ(p->wheelColliders.size(), 2u);
    EXPECT_TRUE(t->find("WheelCollider_WheelL"));
    EXPECT_TRUE(t->find("WheelCollider_WheelR"));
    engine::WheelCollider* c = p->wheelColliders[0].get();
    EXPECT_NEAR(c->radius(), 0.45f, 1e-4f);
    EXPECT_FLOAT_EQ(c->suspensionDistance, 0.2f);
    EXPECT_FLOAT_EQ(c->suspensionSpring, 20000);
    EXPECT_FLOAT_EQ(c->suspensionDamper, 4500);
    EXPECT_FLOAT_EQ(c->targetPosition, 0);
    EXPECT_FLOAT_EQ(c->mass, 50);
    // The brake flag has no effect by itself; the torque reaches the wheel colliders in the next
    // frame.
    p->aplicarFreio = true;
    w.runFrames(1);
    EXPECT_FLOAT_EQ(c->brakeTorque, 5000);
}

// Two trailers separate the two cases: wheels with other names give an empty list, and matching
// wheels without a renderer have no mesh to measure and fall back to 0.35.
TEST(TrailerPhysics, NoWheelNamesNoWheelCollidersAndRendererlessWheelsTakeTheDefaultRadius) {
    TestWorld w(kStep);
    GameObject* none = physicsTrailer(w.scene(), {"RodaL", "RodaR"}, false);
    auto* p = none->addComponent<game::TrailerPhysics>();
    GameObject* bare = physicsTrailer(w.scene(), {"WheelL", "WheelR"}, false);
    auto* q = bare->addComponent<game::TrailerPhysics>();
    w.runFrames(1);
    EXPECT_TRUE(p->wheelColliders.empty());
    ASSERT_EQ(q->wheelColliders.size(), 2u);
    EXPECT_FLOAT_EQ(q->wheelColliders[1]->radius(), 0.35f);
}

// Start-up has already made two wheel colliders, and the second call builds them again. Without
// removal of the old ones the trailer would carry four, and the list could keep pointers to stale
// ones.
TEST(TrailerPhysics, ConfigurarRigidbodyAfterCreationReplacesTheWheelColliders) {
    TestWorld w(kStep);
    GameObject* t = physicsTrailer(w.scene(), {"WheelL", "WheelR"}, true);
    auto* p = t->addComponent<game::TrailerPhysics>();
    w.runFrames(1);
    p->ConfigurarRigidbody();
    w.runFrames(1);
    EXPECT_EQ(colliderObjects(*t).size(), 2u);
    EXPECT_EQ(p->wheelColliders.size(), 2u);
    auto* rb = t->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->linearDamping(), 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDamping(), 0.5f);
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(rb->collisionDetection(), CollisionDetection::Continuous);
    // Indices 0, 1 and 2 are the x, y and z axes: pitch and roll are frozen, while yaw stays free
    // so that the trailer can still turn.
    EXPECT_TRUE(rb->rotationFrozen(0));
    EXPECT_FALSE(rb->rotationFrozen(1));
    EXPECT_TRUE(rb->rotationFrozen(2));
    // The centre of mass lies half a metre below the trailer's origin.
    EXPECT_LT(distance(rb->centerOfMass(), Vec3{0, -0.5f, 0}), 1e-4f);
}
