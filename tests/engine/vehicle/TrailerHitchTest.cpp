/*
 * Tests the coupling between a tractor and a trailer, from the request to attach through towing to
 * the ways a link ends. Pair builds the two vehicles and counts the hitch's events; the tests then
 * attach either through the input flags or by calling attach() directly. A link has two parts that
 * are checked separately: the logical one, which both modules report and which carries the brakes,
 * and the physics joint, which can be absent while the link holds. Most changes become visible
 * only after a frame or two, hence the short runs before the checks.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// A tractor with its hitch and a trailer standing `gap` metres further back than where their points meet.
struct Pair {
    // The world holds the scene with both vehicles; the pointers below refer into it and are not
    // deleted here.
    TestWorld w{kStep};
    GameObject* truckObject = nullptr;
    GameObject* trailerObject = nullptr;
    VehicleController* truck = nullptr;
    VehicleController* trailer = nullptr;
    int attempted = 0, attached = 0, detached = 0;

    // Leaves both vehicles standing uncoupled after a second of settling. The event callbacks
    // capture this, so a Pair has to stay where it was built: a copy's counters would not move.
    explicit Pair(float gap = 0) {
        Scene& s = w.scene();
        ground(s, 0, 1000);
        truckObject = tractor(s, {0, 0.3f, 0});
        // The points meet with the trailer 7.6 m behind the truck. A gap of 3 puts it at z =
        // -10.6, which the tests below expect to be out of reach.
        trailerObject = trailerModel(s, {0, 0.3f, -7.6f - gap});
        VehiclePreset tp = truckPreset(8000, 140000);
        // The module kind has to be in the preset before setUp(), because hitch() is used right
        // after it and dereferences the module without a check.
        tp.module.kind = VehicleModuleKind::TrailerHitch;
        tp.module.pointOffset = {0, 1.3f, -1.6f};
        truck = setUp(*truckObject, tp, fourWheels());
        trailer = setUp(*trailerObject, trailerPreset(), trailerWheels());
        TrailerHitchModule& h = hitch();
        h.attachAttempted.add([this](VehicleController&) { ++attempted; });
        h.attached.add([this](VehicleController&) { ++attached; });
        h.detached.add([this](VehicleController&) { ++detached; });
        w.runFor(1.0);
    }
    TrailerHitchModule& hitch() { return *truck->modules().hitch; }
    // World distance between the two attachment points, the measure of how well the joint holds
    // them together. It needs both modules to exist.
    float pointGap() {
        return distance(hitch().attachmentPoint->transform().position(),
                        trailer->modules().trailer->attachmentPoint->transform().position());
    }
};

}  // namespace

TEST(TrailerHitchModule, TheAttachDetachFlagTable) {
    struct Row {
        const char* name;
        float gap;
        bool linkedBefore, truckFlag, trailerFlag, linkedAfter;
        int attempts;
    };
    // The columns after the name are gap, linked before, truck flag, trailer flag, linked after
    // and attempts. A flag toggles the link, and two flags in the same frame count as one request:
    // they attach once or detach once, where handling them one by one would undo the change. With
    // nothing in range there is not even an attempt.
    for (const Row& row : {Row{"truck side", 0, false, true, false, true, 1},
                           Row{"trailer side", 0, false, false, true, true, 1},
                           Row{"both sides: one request", 0, false, true, true, true, 1},
                           Row{"nothing in range", 3, false, true, true, false, 0},
                           Row{"linked, truck side", 0, true, true, false, false, 0},
                           Row{"linked, trailer side", 0, true, false, true, false, 0},
                           Row{"linked, both sides", 0, true, true, true, false, 0}}) {
        SCOPED_TRACE(row.name);
        Pair p(row.gap);
        if (row.linkedBefore) {
            ASSERT_TRUE(p.hitch().attach(*p.truck, *p.trailer));
        }
        // The direct attach() above may already have counted an attached event, so that counter is
        // compared with its value from here. The attempt counter is not rebased: the linked rows
        // expect 0, so attach() itself must not count as an attempt.
        int attachedBefore = p.attached;
        p.truck->input().trailerAttachDetach = row.truckFlag;
        p.trailer->input().trailerAttachDetach = row.trailerFlag;
        p.w.runFrames(1);
        EXPECT_EQ(p.hitch().isAttached(), row.linkedAfter);
        EXPECT_EQ(p.trailer->modules().trailer->isAttached(), row.linkedAfter);
        // Both flags are cleared within the frame, also when they led to nothing. A flag left
        // standing would toggle the link again in the next frame.
        EXPECT_FALSE(p.truck->input().trailerAttachDetach);
        EXPECT_FALSE(p.trailer->input().trailerAttachDetach);
        EXPECT_EQ(p.attempted, row.attempts);
        EXPECT_EQ(p.attached - attachedBefore, row.linkedAfter && !row.linkedBefore ? 1 : 0);
        EXPECT_EQ(p.detached, row.linkedBefore && !row.linkedAfter ? 1 : 0);
        EXPECT_EQ(p.hitch().joint() != nullptr, row.linkedAfter);
        p.w.runFrames(3);
        EXPECT_EQ(p.hitch().isAttached(), row.linkedAfter) << "a cleared flag asks nothing more";
    }
}

TEST(TrailerHitchModule, TowsTheTrailerAHundredMetresWithItsPointKeptAtTheHitch) {
    Pair p;
    p.truck->input().trailerAttachDetach = true;
    p.w.runFrames(1);
    ASSERT_TRUE(p.hitch().isAttached());
    p.truck->combustionEngine().start();
    p.w.runFor(1.0);
    p.truck->transmission().setGear(p.truck->transmission().neutralIndex() + 1);
    p.truck->input().setThrottle(0.7f);
    Vec3 start = p.trailerObject->transform().position();
    float worst = 0;
    bool steered = false;
    // Ends at 100 m in a straight line from the start or after 6000 frames, whichever comes first;
    // the distance check after the loop tells the two apart.
    for (int i = 0; i < 6000 && distance(p.trailerObject->transform().position(), start) < 100; ++i) {
        p.w.runFrames(1);
        worst = std::max(worst, p.pointGap());
        // After 1000 frames of driving straight the truck turns, so the gap is also measured in a
        // bend. The input keeps its value, so writing it once is enough.
        if (!steered && i > 1000) {
            p.truck->input().setSteering(0.3f);
            steered = true;
        }
        EXPECT_FLOAT_EQ(p.trailer->appliedHandbrake(), 0) << "the trailer's handbrake follows the truck's (off)";
    }
    EXPECT_GE(distance(p.trailerObject->transform().position(), start), 100.0f);
    // This is the largest gap of the whole drive, not the last one: the points may not part by 5
    // cm in a single frame.
    EXPECT_LT(worst, 0.05f);
    EXPECT_TRUE(p.trailer->groundDetection().allGrounded());
    // Braking the truck brakes the trailer.
    p.truck->input().setThrottle(0);
    p.truck->input().setBrake(1);
    p.w.runFrames(2);
    EXPECT_FLOAT_EQ(p.trailer->appliedBrake(), 1.0f);
    // The applied brake is just a number passed along; torque at a wheel shows that it reaches the
    // trailer's brakes.
    EXPECT_GT(p.trailer->wheels()[0]->brakeTorque, 0);
}

TEST(TrailerHitchModule, NoLayerJointWhileTheGamesOwnJointJoinsThePair) {
    Pair p;
    ASSERT_TRUE(p.hitch().attach(*p.truck, *p.trailer));
    p.w.runFrames(1);
    ASSERT_NE(p.hitch().joint(), nullptr);
    // The game's joint sits on the trailer and points at the truck. The count of joints on the
    // truck further down is therefore not disturbed by it and must drop to 0 when the hitch gives
    // up its own.
    auto* own = p.trailerObject->addComponent<ConfigurableJoint>();
    own->connectedBody = p.truck->body();
    p.w.runFrames(2);
    EXPECT_EQ(p.hitch().joint(), nullptr);
    EXPECT_EQ(p.truckObject->getComponents<ConfigurableJoint>().size(), 0u);
    EXPECT_TRUE(p.hitch().isAttached()) << "still linked: the brakes follow";
    p.w.scene().destroy(own);
    p.w.runFrames(2);
    EXPECT_NE(p.hitch().joint(), nullptr) << "back when the game's joint goes";
}

TEST(TrailerModule, AttachNowMakesTheHitchInRangeAttachIt) {
    for (float gap : {0.0f, 3.0f}) {
        SCOPED_TRACE(gap);
        Pair p(gap);
        bool inRange = gap == 0;
        // The request comes from the trailer's side but must end in the same state as one from the
        // truck: both ends name each other and the hitch raises its event once. Out of range it
        // returns false and leaves both ends empty.
        EXPECT_EQ(p.trailer->modules().trailer->attachNow(*p.trailer), inRange);
        EXPECT_EQ(p.hitch().isAttached(), inRange);
        EXPECT_EQ(p.hitch().attachedTrailer(), inRange ? p.trailer : nullptr);
        EXPECT_EQ(p.trailer->modules().trailer->towingVehicle(), inRange ? p.truck : nullptr);
        EXPECT_EQ(p.attached, inRange ? 1 : 0);
    }
}

TEST(TrailerHitchModule, ADestroyedOrHiddenTrailerEndsTheLink) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        Pair p;
        ASSERT_TRUE(p.hitch().attach(*p.truck, *p.trailer));
        p.w.runFrames(2);
        // Once destroyed, the trailer's pointers in Pair may no longer be used, so the checks
        // below go through the truck alone.
        if (destroy)
            p.w.scene().destroy(p.trailerObject);
        else
            p.trailerObject->setActive(false);
        p.w.runFrames(2);
        EXPECT_FALSE(p.hitch().isAttached());
        EXPECT_EQ(p.hitch().joint(), nullptr);
        EXPECT_EQ(p.truckObject->getComponents<ConfigurableJoint>().size(), 0u);
        // A new request must find no partner. In the hidden case the trailer still exists at the
        // same place, so being inactive has to rule it out.
        p.truck->input().trailerAttachDetach = true;
        p.w.runFrames(1);
        EXPECT_FALSE(p.hitch().isAttached());
    }
}

TEST(TrailerHitchModule, ACopiedTruckStartsFreeAndTheOriginalKeepsItsTrailer) {
    Pair p;
    ASSERT_TRUE(p.hitch().attach(*p.truck, *p.trailer));
    p.w.runFrames(2);
    // The copy is made while the link holds, so whatever the truck carries for it, joint included,
    // is there to be copied. It stands 30 m to the side, out of reach of the trailer.
    GameObject* copy = p.w.scene().instantiate(*p.truckObject, Pose{{30, 0.3f, 0}, Quat::identity()});
    auto* vc = copy->getComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    p.w.runFrames(3);
    EXPECT_FALSE(vc->modules().hitch->isAttached());
    EXPECT_EQ(vc->modules().hitch->joint(), nullptr);
    EXPECT_EQ(copy->getComponents<ConfigurableJoint>().size(), 0u) << "no copied joint pulls the trailer";
    // The original's link has to survive the copying from both ends; a copy that cleared shared
    // state would break it here.
    EXPECT_EQ(p.hitch().attachedTrailer(), p.trailer);
    EXPECT_EQ(p.trailer->modules().trailer->towingVehicle(), p.truck);
    EXPECT_NE(p.hitch().joint(), nullptr);
}

TEST(TrailerModule, ATrailerTowedBehindAnotherBrakesAsThatOneDoes) {
    Pair p;
    // This second trailer stands far behind the first and gets no joint. The towedBehind field
    // alone makes it follow the brakes of the vehicle in front.
    GameObject* rearObject = trailerModel(p.w.scene(), {0, 0.3f, -30});
    VehicleController* rear = setUp(*rearObject, trailerPreset(), trailerWheels());
    p.w.runFrames(2);
    EXPECT_FLOAT_EQ(rear->appliedHandbrake(), 1) << "alone it parks";
    rear->modules().trailer->towedBehind = p.trailer;
    p.w.runFrames(2);
    EXPECT_FLOAT_EQ(rear->appliedHandbrake(), 1) << "behind a parked trailer it parks too";
    ASSERT_TRUE(p.hitch().attach(*p.truck, *p.trailer));
    // The value has to pass from the truck to the first trailer and on to the rear one, so 0.4
    // must arrive unchanged over two links, with the handbrake released along the way.
    p.truck->input().setBrake(0.4f);
    p.w.runFrames(3);
    EXPECT_FLOAT_EQ(rear->appliedHandbrake(), 0) << "the train follows the truck";
    EXPECT_FLOAT_EQ(rear->appliedBrake(), 0.4f);
    // Copied while towedBehind is set. Keeping the field would let the copy brake with a train it
    // does not belong to.
    GameObject* copy = p.w.scene().instantiate(*rearObject, Pose{{30, 0.3f, -30}, Quat::identity()});
    p.w.runFrames(2);
    EXPECT_FALSE(copy->getComponent<VehicleController>()->modules().trailer->towedBehind) << "a copy starts without";
}
