// The handling settings: mass, steering rate, sway and suspension, written into the vehicle layer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelController.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/Suspensao.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::WheelController;
using testing_support::TestWorld;

namespace {

// Builds small worlds with a bare truck, calls a setting's change or load method, and reads the
// result from the rigid body, steering or wheel controllers. A change method takes a new value,
// while a load method pushes the value already in the field. Several settings also act in each
// frame, so the checks before and after runFrames(1) can differ on purpose. Sway and suspension
// work on lists of wheels, which must be collected before a setter can reach any wheel.
struct Body {
    TestWorld w;
    // Members are initialised in the order they are declared: the truck needs the world, and both
    // components need the truck. Reordering these lines would use a member before it exists.
    GameObject* truck = w.scene().createObject("Caminhao");
    engine::Rigidbody* rb = truck->addComponent<engine::Rigidbody>();
    game::RigidbodyConfig* cfg = truck->addComponent<game::RigidbodyConfig>();
    Body() {
        // Kinematic, so gravity does not move the body while frames run; the mass can still be set
        // and read.
        rb->setKinematic(true);
        cfg->rig = rb;
    }
};

// Puts the controller on a child object of its own whose name starts with the given position, such
// as "FL_WheelController". Suspensao sorts by that name.
WheelController* wheelOn(engine::Scene& s, GameObject* parent, const std::string& name) {
    return s.createObject(name + "_WheelController", parent)->addComponent<WheelController>();
}

}  // namespace

// changeRig writes the value to the body as given, and the next frame clamps it to 2000..10000. So
// 12000 is the mass at once and 10000 a frame later, 1500 becomes 2000, and 10000 itself stays.
TEST(RigidbodyConfig, SliderValuesCountForOneFrameThenTheRangeHolds) {
    const struct {
        float value, now, next;
    } rows[] = {{12000, 12000, 10000}, {1500, 1500, 2000}, {6000, 6000, 6000}, {10000, 10000, 10000}};
    for (const auto& r : rows) {
        Body b;
        b.cfg->changeRig(r.value);
        EXPECT_FLOAT_EQ(b.rb->mass(), r.now) << r.value;
        b.w.runFrames(1);
        EXPECT_FLOAT_EQ(b.rb->mass(), r.next) << r.value;
        EXPECT_FLOAT_EQ(b.cfg->rigValue, r.next) << r.value;
    }
}

// loadMass does no clamping of its own: 11000 reaches the body and holds until the frame's clamp
// brings it to 10000.
TEST(RigidbodyConfig, ASavedMassOutsideTheRangeIsAppliedThenClamped) {
    Body b;
    b.cfg->rigValue = 11000;
    b.cfg->loadMass();
    EXPECT_FLOAT_EQ(b.rb->mass(), 11000);
    b.w.runFrames(1);
    EXPECT_FLOAT_EQ(b.rb->mass(), 10000);
}

TEST(RigidbodyConfig, WithoutARigidBodyOnlyTheValueIsHeld) {
    TestWorld w;
    auto* cfg = w.scene().createObject("Caminhao")->addComponent<game::RigidbodyConfig>();
    cfg->changeRig(50);
    cfg->loadMass();
    w.runFrames(1);
    // The clamp works on the field even with no body to write to, so 50 rises to 2000.
    EXPECT_FLOAT_EQ(cfg->rigValue, 2000);
}

// sensibilidade mirrors the vehicle's speed limit. Each frame copies the limit back into the
// field, so a value put in the field lasts only if changeSensi or loadSet sends it to the vehicle.
TEST(SensibilidadeVolante, TheSteeringLimitIsTheSourceOfTruth) {
    TestWorld w;
    GameObject* truck = w.scene().createObject("Caminhao");
    truck->addComponent<engine::Rigidbody>()->setKinematic(true);
    auto* vc = truck->addComponent<engine::VehicleController>();
    vc->setScripted({});
    auto* s = truck->addComponent<game::SensibilidadeVolante>();
    EXPECT_FLOAT_EQ(s->sensibilidade, 45);
    s->vehicle = vc;
    vc->steering().setSpeedLimit(40);
    w.runFrames(1);
    EXPECT_FLOAT_EQ(s->sensibilidade, 40) << "read back every frame";
    s->changeSensi(70);
    EXPECT_FLOAT_EQ(vc->steering().speedLimit(), 70);
    // loadSet has to follow before a frame runs; otherwise the read-back would replace 55 with the
    // 70 still set on the vehicle.
    s->sensibilidade = 55;
    s->loadSet();
    EXPECT_FLOAT_EQ(vc->steering().speedLimit(), 55);
    s->vehicle = nullptr;
    s->changeSensi(20);
    w.runFrames(1);
    EXPECT_FLOAT_EQ(s->sensibilidade, 20) << "without a vehicle the value is only stored";
}

// pegarScript takes a snapshot of the active controllers in the whole scene, not just those under
// the truck. Both changeBalanco and loadBalanco write to that snapshot.
TEST(BalancoCaminhao, ReachesControllersPresentAtRiggingOnlyAndSkipsDestroyedOnes) {
    TestWorld w;
    GameObject* truck = w.scene().createObject("Caminhao");
    truck->addComponent<engine::Rigidbody>()->setKinematic(true);
    WheelController* own = wheelOn(w.scene(), truck, "FL");
    WheelController* gone = wheelOn(w.scene(), truck, "RR");
    GameObject* trailer = w.scene().createObject("Reboque");
    trailer->addComponent<engine::Rigidbody>()->setKinematic(true);
    WheelController* early = wheelOn(w.scene(), trailer, "RL");
    GameObject* parked = w.scene().createObject("Estacionado");
    parked->setActive(false);
    WheelController* inactive = wheelOn(w.scene(), parked, "RL");
    auto* sway = truck->addComponent<game::BalancoCaminhao>();
    sway->pegarScript();
    // Three are collected: two on the truck and one on the trailer. The one under the inactive
    // parent is left out.
    EXPECT_EQ(sway->collider.size(), 3u);
    GameObject* later = w.scene().createObject("ReboqueNovo");
    later->addComponent<engine::Rigidbody>()->setKinematic(true);
    WheelController* late = wheelOn(w.scene(), later, "RL");
    // This controller was collected while it was alive, so changeBalanco has to get past an entry
    // whose object is gone.
    w.scene().destroy(&gone->gameObject());
    w.runFrames(1);
    sway->changeBalanco(30000);
    EXPECT_FLOAT_EQ(sway->balanco, 30000);
    EXPECT_FLOAT_EQ(own->springMaxForce(), 30000);
    EXPECT_FLOAT_EQ(early->springMaxForce(), 30000) << "a trailer present at rigging";
    EXPECT_FLOAT_EQ(late->springMaxForce(), 140000) << "a trailer made later keeps its own";
    EXPECT_FLOAT_EQ(inactive->springMaxForce(), 140000);
    sway->balanco = 14000;
    sway->loadBalanco();
    EXPECT_FLOAT_EQ(own->springMaxForce(), 14000);
    EXPECT_FLOAT_EQ(late->springMaxForce(), 140000);
}

// The list column gives the expected result for each name. "fr1" shows that case is ignored,
// "Estepe" and "ML" match neither end, and FL2 and RR2 are left out because their objects are
// inactive.
TEST(Suspensao, SortsActiveWheelControllersByNameIntoFrontAndRear) {
    TestWorld w;
    GameObject* truck = w.scene().createObject("Caminhao");
    truck->addComponent<engine::Rigidbody>()->setKinematic(true);
    const struct {
        const char* name;
        bool active;
        char list;  // 'F' front, 'R' rear, '-' skipped
    } rows[] = {{"FL", true, 'F'},  {"FR", true, 'F'},  {"FL1", true, 'F'}, {"fr1", true, 'F'},
                {"RL", true, 'R'},  {"RR", true, 'R'},  {"RL1", true, 'R'}, {"RR1", true, 'R'},
                {"Estepe", true, '-'}, {"ML", true, '-'}, {"FL2", false, '-'}, {"RR2", false, '-'}};
    std::vector<WheelController*> front, rear;
    for (const auto& r : rows) {
        WheelController* c = wheelOn(w.scene(), truck, r.name);
        if (!r.active) c->gameObject().setActive(false);
        if (r.list == 'F') front.push_back(c);
        if (r.list == 'R') rear.push_back(c);
    }
    // Here the object is active and only the component is disabled, which also keeps it off the
    // rear list.
    wheelOn(w.scene(), truck, "RL3")->setEnabled(false);
    auto* susp = truck->addComponent<game::Suspensao>();
    susp->pegarScripts();
    ASSERT_EQ(susp->wheelFront.size(), front.size());
    ASSERT_EQ(susp->wheelBack.size(), rear.size());
    // Compared index by index, so the lists must keep the order in which the wheels were created.
    for (size_t i = 0; i < front.size(); ++i) EXPECT_EQ(susp->wheelFront[i].get(), front[i]) << i;
    for (size_t i = 0; i < rear.size(); ++i) EXPECT_EQ(susp->wheelBack[i].get(), rear[i]) << i;
    susp->pegarScripts();
    EXPECT_EQ(susp->wheelFront.size(), front.size()) << "rebuilt, not appended";
}

TEST(Suspensao, SettersWriteLengthAndCamberToTheirListOnly) {
    TestWorld w;
    GameObject* truck = w.scene().createObject("Caminhao");
    truck->addComponent<engine::Rigidbody>()->setKinematic(true);
    WheelController* fl = wheelOn(w.scene(), truck, "FL");
    WheelController* rr = wheelOn(w.scene(), truck, "RR");
    auto* susp = truck->addComponent<game::Suspensao>();
    EXPECT_FLOAT_EQ(susp->suspFrente, 0.3f);
    EXPECT_FLOAT_EQ(susp->suspTras, 0.3f);
    susp->pegarScripts();
    susp->suspensaoFrontalF(0.45f);
    susp->cambageTraseira(-3);
    EXPECT_FLOAT_EQ(fl->springMaxLength(), 0.45f);
    EXPECT_FLOAT_EQ(rr->springMaxLength(), 0.3f);
    EXPECT_FLOAT_EQ(rr->camber(), -3);
    EXPECT_FLOAT_EQ(fl->camber(), 0);
    susp->suspensaoTraseiraF(0.2f);
    susp->cambageFrente(2);
    EXPECT_FLOAT_EQ(rr->springMaxLength(), 0.2f);
    EXPECT_FLOAT_EQ(fl->camber(), 2);
    // Writing the fields changes no wheel; loadSuspensao sends both lengths out.
    susp->suspFrente = 0.5f;
    susp->suspTras = 0.35f;
    susp->loadSuspensao();
    EXPECT_FLOAT_EQ(fl->springMaxLength(), 0.5f);
    EXPECT_FLOAT_EQ(rr->springMaxLength(), 0.35f);
    EXPECT_FLOAT_EQ(fl->camber(), 2) << "loading leaves camber alone";
}
