/*
 * Puts box cars on small hand-made lanes and steps the world to see how they drive, queue, steer,
 * share a junction and leave the traffic. Lanes are built first, then linked through successors
 * and, for a junction, marked as crossing, before the cars are placed by the position of their
 * front along the lane. Where cars could collide, the check runs after each frame, since an
 * overlap may be gone by the end. Cars expected to vanish are held by a Ref, which turns false
 * once the object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/traffic/TrafficFixture.h"

using namespace engine;
using namespace traffic_test;
using testing_support::TestWorld;

TEST(TrafficCarController, RootIsKinematicBoxOnItsLayer) {
    TestWorld w;
    TrafficLane* l = lane(w.scene(), "L", {{0, 0, 0}, {0, 0, 100}});
    TrafficCarController* c = car(w.scene(), "Car", *l, 10);
    w.runFrames(1);
    auto* body = c->getComponent<Rigidbody>();
    // The fixture adds only a collider and the controller, so the body has to come with the
    // controller.
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(c->getComponent<BoxCollider>(), nullptr);
    EXPECT_FLOAT_EQ(c->length(), kCarSize.z);
    EXPECT_EQ(c->gameObject().layer(), kCarLayer);
}

TEST(TrafficCarController, DrivesAtTheLimitOntoItsSuccessor) {
    TestWorld w;
    Scene& s = w.scene();
    TrafficLane* first = lane(s, "First", {{0, 0, 0}, {0, 0, 60}}, 10);
    TrafficLane* second = lane(s, "Second", {{0, 0, 60}, {40, 0, 100}}, 10);
    first->successors = {second};
    TrafficCarController* c = car(s, "Car", *first, 5);
    // At a limit of 10 the front gets from 5 to about 35 at most in 3 s, still on the first lane
    // of 60. After 9 s it is at about 95 at most, past the join but short of the second lane's end
    // near 117.
    w.runFor(3);
    EXPECT_EQ(c->lane(), first);
    EXPECT_EQ(c->nextLane(), second);
    w.runFor(6);
    EXPECT_NEAR(c->speed(), 10, 0.5f);
    ASSERT_EQ(c->lane(), second);
    Vec3 p = c->transform().position();
    EXPECT_GT(p.x, 0.5f);  // on the bend
    // Allows about 18 degrees between the car's heading and the diagonal.
    EXPECT_GT(dot(c->transform().forward(), Vec3{1, 0, 1}.normalized()), 0.95f);
}

// A follower behind a stopped car (which cannot pull away) or behind a truck body standing in the lane: it
// stops close behind and never runs into it.
TEST(TrafficCarController, FollowerStopsBehindWithoutOverlap) {
    enum class Ahead { StoppedCar, TruckBody, CarQueuedBehindTruck };
    for (Ahead ahead : {Ahead::StoppedCar, Ahead::TruckBody, Ahead::CarQueuedBehindTruck}) {
        SCOPED_TRACE(int(ahead));
        TestWorld w;
        Scene& s = w.scene();
        TrafficLane* l = lane(s, "L", {{0, 0, 0}, {0, 0, 300}}, 14);
        // Covers the truck's layer only. Cars are on kCarLayer, so a car ahead is not found
        // through this mask.
        uint32_t obstacles = 1u << kVehicleLayer;
        // Rear face of whatever stands ahead, in all three cases: the stopped car's front is
        // placed one car length further on, and the truck body, 10 long, has its middle 5 further
        // on.
        float obstacleRear = 120;
        std::vector<TrafficCarController*> cars;
        if (ahead == Ahead::StoppedCar) {
            TrafficCarController* stopped = car(s, "Stopped", *l, obstacleRear + kCarSize.z, obstacles);
            stopped->maxAcceleration = 0;
            cars.push_back(stopped);
        } else {
            truckBody(s, {0, 0, obstacleRear + 5});
        }
        TrafficCarController* queued = nullptr;
        if (ahead == Ahead::CarQueuedBehindTruck) {
            queued = car(s, "Queued", *l, 60, obstacles);
            cars.push_back(queued);
        }
        TrafficCarController* follower = car(s, "Follower", *l, 20, obstacles);
        cars.push_back(follower);
        for (int i = 0; i < 64 * 40; ++i) {
            w.runFrames(1);
            ASSERT_EQ(anyOverlap(cars), "") << "frame " << i;
        }
        EXPECT_LT(follower->speed(), 0.05f);
        // The follower's gap is measured to the car directly ahead, the queued one if there is
        // one. distance() is a car's front, so the other car's rear has to be taken from rearOn.
        float limit = queued ? queued->rearOn(*l) : obstacleRear;
        float gap = limit - follower->distance();
        EXPECT_GT(gap, 0.0f);
        EXPECT_LT(gap, 6.0f);
        if (queued) {
            EXPECT_LT(obstacleRear - queued->distance(), 6.0f);
        }
    }
}

// Wheels spin by the distance driven over their radius, each rotation unit length; the steered ones point
// straight along a straight stretch and turn into a bend.
TEST(TrafficCarController, TurnsItsWheels) {
    TestWorld w;
    Scene& s = w.scene();
    TrafficLane* first = lane(s, "First", {{0, 0, 0}, {0, 0, 60}}, 10);
    TrafficLane* bend = lane(s, "Bend", {{0, 0, 60}, {3, 0, 70}, {10, 0, 78}, {20, 0, 84}, {40, 0, 88}}, 8);
    first->successors = {bend};
    // Built without car(), because the wheels must be attached before the car is placed.
    GameObject* g = carObject(s, "Car");
    auto* c = g->getComponent<TrafficCarController>();
    GameObject* wheel = s.createObject("Wheel", g);
    GameObject* steered = s.createObject("Steered", g);
    c->wheels.push_back(wheel);
    c->steeredWheels.push_back(steered);
    c->place(*first, 10, 1);
    w.runFor(2);
    ASSERT_EQ(c->lane(), first);
    Quat spin = wheel->transform().localRotation();
    EXPECT_NEAR(spin.x * spin.x + spin.y * spin.y + spin.z * spin.z + spin.w * spin.w, 1.0f, 1e-5f);
    // A spin about x by an angle t has x = sin(t/2) and w = cos(t/2), so twice the arc tangent
    // gives t back. The wheel may have made several turns since the start at 10, so sine and
    // cosine are compared instead of the angles.
    float turned = 2 * std::atan2(spin.x, spin.w), expected = (c->distance() - 10) / c->wheelRadius;
    EXPECT_NEAR(std::cos(turned), std::cos(expected), 1e-3f);
    EXPECT_NEAR(std::sin(turned), std::sin(expected), 1e-3f);
    Quat straight = steered->transform().localRotation();
    EXPECT_NEAR(std::fabs(dot(straight * Vec3::right(), Vec3::right())), 1.0f, 1e-5f);
    // On the straight, a steered wheel must carry the same spin as a plain one.
    EXPECT_NEAR(spin.x, straight.x, 1e-5f);
    EXPECT_NEAR(spin.w, straight.w, 1e-5f);
    float most = 0;
    // Stopped short of the bend's dead end, where the car leaves the traffic.
    for (int i = 0; i < 64 * 20 && !(c->lane() == bend && c->distance() > bend->length() - 8); ++i) {
        w.runFrames(1);
        if (c->lane() == bend) most = std::min(most, (steered->transform().localRotation() * Vec3::right()).z);
        // A plain wheel only spins about its axle, so the axle must never swing, not even in the
        // bend.
        EXPECT_NEAR((wheel->transform().localRotation() * Vec3::right()).z, 0.0f, 1e-5f);
    }
    ASSERT_EQ(c->lane(), bend);
    // Turning towards +X, the axle's right end swings back.
    EXPECT_LT(most, -0.05f);
}

// Two approaches into one junction whose connectors cross: both cars get through, one after the other.
TEST(TrafficCarController, NoTwoCarsOnCrossingConnectors) {
    TestWorld w;
    Scene& s = w.scene();
    TrafficLane* fromSouth = lane(s, "FromSouth", {{0, 0, -60}, {0, 0, -8}});
    TrafficLane* fromWest = lane(s, "FromWest", {{-60, 0, 0}, {-8, 0, 0}});
    TrafficLane* northbound = lane(s, "Northbound", {{0, 0, -8}, {0, 0, 8}}, 8);
    TrafficLane* eastbound = lane(s, "Eastbound", {{-8, 0, 0}, {8, 0, 0}}, 8);
    // The exits are 592 long, so no car reaches a dead end during the run and is destroyed while
    // still listed in cars.
    TrafficLane* north = lane(s, "North", {{0, 0, 8}, {0, 0, 600}});
    TrafficLane* east = lane(s, "East", {{8, 0, 0}, {600, 0, 0}});
    fromSouth->successors = {northbound};
    fromWest->successors = {eastbound};
    northbound->successors = {north};
    eastbound->successors = {east};
    // Needs both connectors to exist already. Without the marks neither would know of the other,
    // and the cars would have nothing to give way to.
    TrafficLane::markCrossings({northbound, eastbound}, 2.6f);
    ASSERT_EQ(northbound->crossing.size(), 1u);
    std::vector<TrafficCarController*> cars;
    // Fronts at 40, 28 and 16 leave 7.6 between cars 4.4 long, so each approach starts as a queue
    // without overlap.
    for (int i = 0; i < 3; ++i) {
        cars.push_back(car(s, "S" + std::to_string(i), *fromSouth, 40 - 12 * i));
        cars.push_back(car(s, "W" + std::to_string(i), *fromWest, 40 - 12 * i));
    }
    for (int i = 0; i < 64 * 40; ++i) {
        w.runFrames(1);
        // Tails count too: a car whose front has gone on still blocks the crossing while its rear
        // is in the connector.
        bool inNorthbound = !northbound->cars().empty() || !northbound->tails().empty();
        bool inEastbound = !eastbound->cars().empty() || !eastbound->tails().empty();
        ASSERT_FALSE(inNorthbound && inEastbound) << "frame " << i;
        ASSERT_EQ(anyOverlap(cars), "") << "frame " << i;
    }
    // Every car must have reached an exit, so two queues waiting for each other for good would
    // fail here.
    for (TrafficCarController* c : cars) {
        EXPECT_TRUE(c->lane() == north || c->lane() == east) << c->gameObject().name();
    }
}

// The lane it is on, and the next lane it chose, switched off or destroyed: the car goes in that frame.
TEST(TrafficCarController, LeavesWithItsLaneAtOnce) {
    enum class Loss { LaneHidden, LaneDestroyed, NextHidden, NextDestroyed };
    for (Loss loss : {Loss::LaneHidden, Loss::LaneDestroyed, Loss::NextHidden, Loss::NextDestroyed}) {
        SCOPED_TRACE(int(loss));
        TestWorld w;
        Scene& s = w.scene();
        TrafficLane* first = lane(s, "First", {{0, 0, 0}, {0, 0, 100}});
        TrafficLane* next = lane(s, "Next", {{0, 0, 100}, {0, 0, 200}});
        first->successors = {next};
        TrafficCarController* c = car(s, "Car", *first, 20);
        Ref<GameObject> object = &c->gameObject();
        // Gives the car time to choose its next lane, which the last two cases take away.
        w.runFrames(10);
        ASSERT_EQ(c->nextLane(), next);
        TrafficLane* lost = loss == Loss::LaneHidden || loss == Loss::LaneDestroyed ? first : next;
        if (loss == Loss::LaneHidden || loss == Loss::NextHidden) {
            // Hiding tells the car within the call, so no frame is run before the check below.
            lost->gameObject().setActive(false);
        } else {
            s.destroy(&lost->gameObject());
            w.runFrames(1);  // the lane goes at the end of this frame
        }
        ASSERT_TRUE(object);
        EXPECT_FALSE(object->activeSelf()) << "hidden as its lane goes";
        w.runFrames(1);
        EXPECT_FALSE(object) << "destroyed by the end of the next frame";
        // Where the first lane itself was destroyed, its pointer must not be read. In the other
        // cases the lane lives on and must no longer list the car.
        if (loss != Loss::LaneDestroyed) {
            EXPECT_TRUE(first->cars().empty());
        }
    }
}

// A broken map: a ring of lanes without length, and a lane without successors. The car leaves the traffic.
TEST(TrafficCarController, LeavesAtADeadEndOrAnEmptyRing) {
    TestWorld w;
    Scene& s = w.scene();
    TrafficLane* road = lane(s, "Road", {{0, 0, 0}, {0, 0, 30}});
    // One waypoint makes a lane of length zero. Going from A to B and back uses up no distance, so
    // a car that kept moving on until its step was spent would never finish.
    TrafficLane* a = lane(s, "A", {{0, 0, 30}});
    TrafficLane* b = lane(s, "B", {{0, 0, 30}});
    road->successors = {a};
    a->successors = {b};
    b->successors = {a};
    TrafficLane* end = lane(s, "End", {{10, 0, 0}, {10, 0, 30}});
    Ref<GameObject> ring = &car(s, "Ring", *road, 20)->gameObject();
    Ref<GameObject> deadEnd = &car(s, "DeadEnd", *end, 20)->gameObject();
    w.runFor(10);
    EXPECT_FALSE(ring);
    EXPECT_FALSE(deadEnd);
}
