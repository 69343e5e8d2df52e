// The "traffic" test scene run headless on the real layers: thirty cars fill the grid, keep clear of each other
// and queue behind the parked truck.
#include <gtest/gtest.h>

#include "apps/game/testscenes/TrafficScene.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/traffic/TrafficFixture.h"

using namespace engine;
using testing_support::TestWorld;

TEST(TrafficScene, ThirtyCarsKeepClearAndStopBehindTheParkedTruck) {
    TestWorld w;
    // The seed is set before the scene loads, so random draws made while it is built already come
    // from the fixed sequence.
    w.engine().random().seed(19);
    w.load(buildTrafficScene);
    auto* spawner = w.scene().findObjectOfType<TrafficSpawner>();
    GameObject* truck = w.scene().find("Parked Truck");
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(truck, nullptr);
    // Both this point and each car's front are flattened to y = 0, so a difference in height
    // cannot spoil the distances below.
    Vec3 truckRear = truck->transform().position() - truck->transform().forward() * 5.0f;
    truckRear.y = 0;
    bool queued = false;
    for (int i = 0; i < 64 * 120; ++i) {
        w.runFrames(1);
        std::vector<TrafficCarController*> cars = spawner->cars();
        ASSERT_EQ(traffic_test::anyOverlap(cars), "") << "frame " << i;
        for (TrafficCarController* c : cars) {
            Vec3 front = c->transform().position() + c->transform().forward() * (c->length() * 0.5f);
            front.y = 0;
            // With the truck facing +z, its rear at (0, 0, 10) and a car's front at (0.5, 0, 7),
            // behind is 3 and aside 0.5: a car at rest there counts as queued. A negative behind
            // means the front is already past the rear.
            float behind = dot(truckRear - front, truck->transform().forward());
            float aside = distance(front + truck->transform().forward() * behind, truckRear);
            if (c->speed() < 0.05f && behind > 0 && behind < 6 && aside < 1) queued = true;
        }
    }
    EXPECT_EQ(spawner->activeCars(), 30);
    EXPECT_TRUE(queued) << "no car ever stood behind the parked truck";
}
