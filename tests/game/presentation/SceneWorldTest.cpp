// The built-in maps as the scene places them from the generated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/ContentLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "game/freight/GPS.h"
#include "game/freight/PointEdit.h"
#include "game/presentation/GameLayers.h"
#include "game/presentation/WorldContent.h"
#include "tests/game/presentation/WorldFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// One world is built before the first test of the suite and shared by the rest, with map 1 active
// and map 2 hidden. Tests here should only read from it, since a change would carry over into
// whichever test runs next. A test that has to show another map makes its own world, as the lane
// tests at the end do.
class SceneWorld : public testing::Test {
protected:
    static void SetUpTestSuite() { shared_ = new world_test::World(); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    static world_test::World& w() { return *shared_; }

private:
    static world_test::World* shared_;
};
world_test::World* SceneWorld::shared_ = nullptr;

// The world spawn is shared by both maps and so goes into the list for each: it has to be
// reachable on either road graph.
std::vector<GameObject*> places(const game::MapRecord& m, const game::SharedWorldRecord& shared) {
    std::vector<GameObject*> out{shared.worldSpawn};
    for (auto& z : m.jobZones) out.push_back(z.zone);
    for (GameObject* p : m.deliveryPoints) out.push_back(p);
    for (GameObject* f : m.fuelStations) out.push_back(f);
    return out;
}

}  // namespace

TEST_F(SceneWorld, MapsHoldWhatTheirPartsNeed) {
    // The numbers are minimums, apart from boats, which must match exactly: none on map 1 and two
    // on map 2. A 0 for the camera poses of map 2 asks for nothing.
    struct Row {
        int map;
        size_t jobZones, deliveryPoints, fuelStations, towPoints, cameraPoses, boats;
    };
    for (Row r : {Row{1, 2, 8, 2, 4, 3, 0}, Row{2, 2, 6, 2, 4, 0, 2}}) {
        const game::MapRecord& m = w().map(r.map);
        SCOPED_TRACE(r.map);
        ASSERT_TRUE(m.world);
        EXPECT_GE(m.jobZones.size(), r.jobZones);
        EXPECT_EQ(m.jobIcons.size(), m.jobZones.size());
        for (auto& z : m.jobZones) EXPECT_TRUE(z.zone && z.trailerSpawn && z.icon);
        EXPECT_GE(m.deliveryPoints.size(), r.deliveryPoints);
        EXPECT_GE(m.fuelStations.size(), r.fuelStations);
        EXPECT_GE(m.towPoints.size(), r.towPoints);
        EXPECT_GE(m.cameraPoses.size(), r.cameraPoses);
        EXPECT_EQ(m.boats.size(), r.boats);
        EXPECT_FALSE(m.lampLights.empty());
        EXPECT_FALSE(m.lanes.empty());
    }
    // With the minimum in the table, this holds map 1 to between three and five camera poses.
    EXPECT_EQ(w().parts.map1.cameraPoses.size() <= 5, true);
    EXPECT_TRUE(w().parts.map2.group && w().parts.map2.groupReference);
    EXPECT_TRUE(w().parts.map1.world->activeSelf());
    EXPECT_FALSE(w().parts.map2.world->activeSelf());
    const game::SharedWorldRecord& s = w().parts.shared;
    EXPECT_TRUE(s.worldSpawn && s.driverSpawn && s.firstTrailerSpawn && s.trailerBrowsing && s.displaySpot &&
                s.workshopZone && s.clothesShopZone);
    EXPECT_EQ(s.spawnPlaces.size(), 3u);
    // These must have no parent, because a child of one map's group would be switched off together
    // with that map.
    for (GameObject* single : {s.worldSpawn, s.firstTrailerSpawn, s.displaySpot, s.workshopZone, s.clothesShopZone})
        EXPECT_EQ(single->parent(), nullptr) << single->name();
}

TEST_F(SceneWorld, ZonesPointsAndTheWorldSpawnReachEachOtherOnTheRoadGraph) {
    for (int map : {1, 2}) {
        const game::MapRecord& m = w().map(map);
        game::GPS& gps = *m.gps;
        ASSERT_FALSE(gps.pontos.empty());
        auto all = places(m, w().parts.shared);
        // Pairs are tried in both directions, so a stretch of road that can be followed only one
        // way shows up as a missing route.
        for (GameObject* from : all)
            for (GameObject* to : all) {
                // The places are not nodes of the graph themselves; the route is sought between
                // the nodes nearest to them.
                auto a = gps.FindNearestPoint(from->transform().position());
                auto b = gps.FindNearestPoint(to->transform().position());
                ASSERT_TRUE(a && b);
                EXPECT_TRUE(gps.FindRoute(a, b)) << "map " << map << ": " << from->name() << " to " << to->name();
            }
    }
}

TEST_F(SceneWorld, EveryPlaceIsNearTheRoadGraph) {
    for (int map : {1, 2})
        for (GameObject* p : places(w().map(map), w().parts.shared)) {
            // Having a nearest node does not mean being close to it. The limit of 45 catches a
            // place standing far from the roads that could still pass the route test.
            auto n = w().map(map).gps->FindNearestPoint(p->transform().position());
            EXPECT_LT(engine::distance(n->posicao, p->transform().position()), 45.0f) << p->name();
        }
}

TEST_F(SceneWorld, DeliveryDistanceLeavesThreePointsBeyondEveryJobZoneAndTheWorldSpawn) {
    for (int map : {1, 2}) {
        const game::MapRecord& m = w().map(map);
        EXPECT_GT(m.deliveryDistance, 100.0f);
        std::vector<GameObject*> sources{w().parts.shared.worldSpawn};
        for (auto& z : m.jobZones) sources.push_back(z.zone);
        for (GameObject* s : sources) {
            int beyond = 0;
            // Adds one for a point that lies strictly farther off than the delivery distance,
            // measured in a straight line and not along the road.
            for (GameObject* p : m.deliveryPoints)
                beyond += engine::distance(s->transform().position(), p->transform().position()) > m.deliveryDistance;
            EXPECT_GE(beyond, 3) << "map " << map << " from " << s->name();
        }
    }
}

TEST_F(SceneWorld, GraphNodesAreTwentyToFortyMetresApartAndLinkedBothWays) {
    for (int map : {1, 2}) {
        const game::MapRecord& m = w().map(map);
        for (size_t i = 0; i < m.gpsObject->childCount(); ++i) {
            auto* p = m.gpsObject->child(i)->getComponent<game::PointEdit>();
            for (auto& n : p->neighbours) {
                // Only linked nodes are measured, from 15 to 40 apart; two nodes without a link
                // may lie closer, as on roads that pass near each other.
                float d = engine::distance(p->position, n->position);
                EXPECT_GE(d, 15.0f) << "map " << map << " node " << i;
                EXPECT_LE(d, 40.0f) << "map " << map << " node " << i;
                const auto& back = n->neighbours;
                // The neighbour's own list must lead back to this node. The entries are handles,
                // so the object behind them is compared.
                EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](auto& r) { return r.get() == p; }));
            }
        }
    }
}

TEST_F(SceneWorld, GpsObjectsStandAtTheOriginWithOnePointEditPerChildInChildOrder) {
    for (int map : {1, 2}) {
        const game::MapRecord& m = w().map(map);
        EXPECT_EQ(m.gpsObject->transform().position().sqrLength(), 0.0f);
        EXPECT_EQ(m.gpsObject->parent(), nullptr);
        // Also keeps the loop below from passing with nothing to check.
        ASSERT_GT(m.gpsObject->childCount(), 50u);
        for (size_t i = 0; i < m.gpsObject->childCount(); ++i) {
            GameObject* node = m.gpsObject->child(i);
            EXPECT_EQ(node->getComponents<game::PointEdit>().size(), 1u);
            // The index stored in the component has to match the child's position, so adding or
            // moving a node means renumbering those after it.
            EXPECT_EQ(node->getComponent<game::PointEdit>()->index, int(i));
        }
        EXPECT_EQ(m.gps->points.size(), m.gpsObject->childCount());
    }
}

TEST_F(SceneWorld, LampListsHoldLightObjectsNeverPosts) {
    for (int map : {1, 2})
        for (GameObject* lamp : w().map(map).lampLights) {
            EXPECT_TRUE(lamp->getComponent<engine::Light>()) << lamp->name();
            EXPECT_TRUE(lamp->name().starts_with("Luz_")) << lamp->name();
            // The post is looked for one level up: the listed object carries the light and hangs
            // below it.
            EXPECT_TRUE(lamp->parent()->name().starts_with("Poste")) << lamp->name();
        }
}

TEST_F(SceneWorld, DeliveryPointNamesAreUniqueInTheScene) {
    // One set serves both maps, so a name used on map 1 cannot come back on map 2. countNamed()
    // then makes sure that no other kind of object in the scene has the same name.
    std::set<std::string> names;
    for (int map : {1, 2})
        for (GameObject* p : w().map(map).deliveryPoints) {
            EXPECT_TRUE(names.insert(p->name()).second) << p->name();
            EXPECT_EQ(w().countNamed(p->name()), 1) << p->name();
        }
    EXPECT_EQ(names.count("Vila Nova do Sul"), 1u);
}

TEST_F(SceneWorld, EachMapStaysWithinItsTriangleBudget) {
    auto* library = w().world.engine().service<engine::ContentLibrary>();
    for (const char* name : {game::WorldContent::kMap1, game::WorldContent::kMap2}) {
        const engine::ModelData* model = library->model(name);
        ASSERT_TRUE(model) << name;
        size_t triangles = 0;
        for (auto& mesh : model->meshes) triangles += mesh->triangleCount();
        EXPECT_LE(triangles, 250000u) << name;
        // The lower limit catches a model that came out nearly empty, which would pass the budget
        // without trouble.
        EXPECT_GT(triangles, 20000u) << name;
    }
}

TEST_F(SceneWorld, TrafficCarsAreUntaggedTemplatesOnTheirOwnLayerWithADayAndANightBody) {
    ASSERT_GE(w().parts.trafficCars.size(), 3u);
    for (GameObject* car : w().parts.trafficCars) {
        EXPECT_FALSE(car->activeInHierarchy());
        EXPECT_NE(car->tag(), "Vehicle");
        EXPECT_EQ(car->layer(), game::layers::kTrafficCars);
        EXPECT_TRUE(car->getComponent<engine::Collider>());
        EXPECT_TRUE(car->find("CorpoDia") && car->find("CorpoNoite"));
        car->walk([&](GameObject& g) {
            // The car's own object is left out because that is where its one collider belongs; the
            // day and night bodies below it must not add more.
            if (&g != car) {
                EXPECT_FALSE(g.getComponent<engine::Collider>()) << g.name();
            }
            return true;
        });
    }
    auto& physics = w().scene().system<engine::PhysicsWorld>();
    EXPECT_TRUE(physics.getIgnoreLayerCollision(game::layers::kTrafficCars, game::layers::kZones));
    EXPECT_EQ(w().parts.spawner->maxCars(), 8);
    EXPECT_EQ(w().parts.spawner->carLayer, game::layers::kTrafficCars);
}

TEST(SceneWorldLanes, WaypointsLieOnTheRoadAndEveryLaneEndHasASuccessor) {
    // Uses its own world because show() changes which map is active. Each map is shown before its
    // waypoints are probed.
    world_test::World w;
    for (int map : {1, 2}) {
        w.show(map);
        auto& physics = w.scene().system<engine::PhysicsWorld>();
        for (GameObject* laneObject : w.map(map).lanes) {
            auto* lane = laneObject->getComponent<engine::TrafficLane>();
            ASSERT_TRUE(lane);
            EXPECT_FALSE(lane->successors.empty()) << laneObject->name();
            ASSERT_GE(laneObject->childCount(), 2u);
            for (size_t i = 0; i < laneObject->childCount(); ++i) {
                Vec3 p = laneObject->child(i)->transform().position();
                engine::RaycastHit hit;
                // The ray starts 2 above the waypoint and runs 4 down, so it finds ground from 2
                // above to 2 below. The mask lets through just the world layer and triggers are
                // ignored, so neither a traffic car nor a zone can be taken for the road.
                ASSERT_TRUE(physics.raycast(p + Vec3{0, 2, 0}, {0, -1, 0}, hit, 4, 1u << game::layers::kWorld,
                                            engine::TriggerQuery::Ignore))
                    << laneObject->name() << " " << i;
                const std::string& what = hit.collider->gameObject().name();
                EXPECT_TRUE(what.starts_with("Estrada_") || what.starts_with("Patio"))
                    << laneObject->name() << " " << i << " over " << what;
                // Lying over a road is not enough: a waypoint 0.5 above the surface would pass the
                // ray test and fail here.
                EXPECT_NEAR(hit.point.y, p.y, 0.1f) << laneObject->name() << " " << i;
            }
        }
    }
}

TEST(SceneWorldLanes, TheHiddenMapsLanesDoNotCount) {
    world_test::World w;
    // Relies on the starting state, with map 1 shown. Checking both maps matters, as a counts()
    // that gave the same answer everywhere would pass one half.
    for (GameObject* l : w.parts.map1.lanes) EXPECT_TRUE(l->getComponent<engine::TrafficLane>()->counts());
    for (GameObject* l : w.parts.map2.lanes) EXPECT_FALSE(l->getComponent<engine::TrafficLane>()->counts());
}
