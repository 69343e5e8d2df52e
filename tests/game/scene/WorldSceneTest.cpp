// The world in the whole game scene: the wiring of its spawn points, rigged built-in trucks standing where the
// world puts them, and the zones firing for a truck but not for traffic.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehiclePreset.h"
#include "engine/vehicle/VehicleSetup.h"
#include "engine/sky/WeatherMenu.h"
#include "engine/traffic/TrafficSpawner.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/QualityMenu.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/GameLayers.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Keeps the names in the order of entry. The list is not cleared and can hold one vehicle several
// times, as each of its colliders may enter separately, so the test relies on whether it is empty
// and on its first entry.
class ZoneProbe : public engine::Component {
public:
    std::vector<std::string> entered;
    void onTriggerEnter(engine::Collider& other) override {
        // A vehicle's colliders can sit on child objects, so the name is taken from the
        // rigidbody's object, which stands for the whole vehicle. A collider without a body is
        // recorded under its own name.
        entered.push_back(other.attachedRigidbody() ? other.attachedRigidbody()->gameObject().name()
                                                    : other.gameObject().name());
    }
};

GameObject* named(engine::Scene& scene, const std::string& path) { return scene.find(path); }

std::vector<GameObject*> childrenOf(GameObject* holder) {
    std::vector<GameObject*> out;
    // A null holder gives an empty list, so the result of a failed lookup can be passed straight
    // in. Callers that need points must check the size themselves.
    for (size_t i = 0; holder && i < holder->childCount(); ++i) out.push_back(holder->child(i));
    return out;
}

// Buildings, posts and cranes a truck must not touch where the world places it.
bool touchesBuilding(engine::Scene& scene, GameObject& truck) {
    auto& physics = scene.system<engine::PhysicsWorld>();
    Vec3 forward = truck.transform().rotation() * Vec3::forward();
    // Looks at three spheres along the vehicle's length. With radius 1.3 and centres 3 apart they
    // reach 4.3 ahead of and behind its position. Their centres are 1.8 up, so the lowest point is
    // 0.5 above the position and level ground under the wheels is not touched.
    for (float along : {-3.0f, 0.0f, 3.0f})
        for (engine::Collider* c : physics.overlapSphere(truck.transform().position() + forward * along + Vec3{0, 1.8f, 0},
                                                         1.3f, 1u << game::layers::kWorld, engine::TriggerQuery::Ignore)) {
            // Matching by prefix takes in numbered or suffixed names. The letters matter:
            // PostosCombustivel does not start with Poste.
            const std::string& n = c->gameObject().name();
            if (n.starts_with("Predios") || n.starts_with("Poste") || n.starts_with("Braco") ||
                n.starts_with("Guindaste"))
                return true;
        }
    return false;
}

// A copy of the built-in trailer set up with the vehicle layer's semi-trailer preset, standing on two landing
// legs ahead of its axles (as parked trailers do).
GameObject* parkedTrailer(engine::Scene& scene, const GameObject& original, const GameObject& at) {
    GameObject* t = scene.instantiate(original, {at.transform().position(), at.transform().rotation()});
    t->setActive(true);
    // The copy's own Collider volume is switched off, and the box fitted to the Carroceria mesh
    // below takes its place.
    if (GameObject* volume = t->find("Collider")) volume->setActive(false);
    std::vector<engine::Ref<GameObject>> wheels;
    // The outer loop goes by name, so the wheels are listed as FL, FR, FL1, FR1 whatever order the
    // objects have in the tree.
    for (const char* n : {"FL", "FR", "FL1", "FR1"})
        t->walk([&](GameObject& g) {
            if (g.name() == n) wheels.push_back(&g);
            return g.name() != n;
        });
    t->walk([&](GameObject& g) {
        if (g.name() == "Carroceria") g.addComponent<engine::BoxCollider>()->fitToMesh();
        return true;
    });
    // The legs join the same list, after the real wheels, so the setup lets the trailer rest on
    // them as it does on its wheels.
    for (float x : {-0.9f, 0.9f}) {
        GameObject* leg = scene.createObject(x < 0 ? "LandingLegL" : "LandingLegR", t);
        leg->transform().setLocalPosition({x, 0.15f, -1.5f});
        wheels.push_back(leg);
    }
    auto* setup = t->addComponent<engine::VehicleSetup>();
    // Assigning the preset replaces all of its values, so the centre of mass and the spring limit
    // have to be changed after this line. run() comes last because it works from the fields set
    // here.
    setup->preset = engine::VehiclePreset::semiTrailer();
    setup->preset.centerOfMass = {0, 1.2f, 0};
    setup->preset.wheels.springMaxForce = 50000;
    setup->wheels = std::move(wheels);
    setup->addCamera = false;
    setup->addEnterExitPoints = false;
    setup->run();
    return t;
}

}  // namespace

TEST(WorldScene, TheBuiltInTrailerSettlesUprightAtEveryTrailerSpawn) {
    game_test::Game g;
    g.launch();
    engine::Scene& scene = g.world.scene();
    auto* reboques = g.one<game::LoadReboque>();
    ASSERT_FALSE(reboques->listReboques.empty());
    GameObject* map1 = named(scene, "Mapa1");
    GameObject* map2 = named(scene, "Mapa2");
    // One map is shown at a time, so each spawn is tried against the ground and buildings of that
    // map alone.
    for (GameObject* map : {map1, map2}) {
        map1->setActive(map == map1);
        map2->setActive(map == map2);
        // The first trip's spawn is looked up in the scene and not under a map's loading zones, so
        // it is tried once with each map.
        std::vector<GameObject*> spawns{named(scene, "SpawnReboquePrimeiraViagem")};
        for (GameObject* zone : childrenOf(map->find("ZonasCarga"))) spawns.push_back(zone->find("SpawnReboque"));
        for (GameObject* at : spawns) {
            // The spawns inside the zones are all named SpawnReboque, so the parent's name is what
            // tells them apart in a failure message.
            SCOPED_TRACE(map->name() + " " + (at->parent() ? at->parent()->name() + "/" : "") + at->name());
            GameObject* trailer = parkedTrailer(scene, *reboques->listReboques[0], *at);
            g.world.runFor(2.0);
            // The y of the turned up vector is the cosine of the tilt, so a value above 0.97 means
            // less than about 14 degrees.
            EXPECT_GT((trailer->transform().rotation() * Vec3::up()).y, 0.97f);
            // Only x and z are measured, since the trailer may sink or rise a little as it settles
            // on its springs.
            Vec3 moved = trailer->transform().position() - at->transform().position();
            EXPECT_LT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 0.6f);
            EXPECT_FALSE(touchesBuilding(scene, *trailer));
            // Removed at once and not at the end of the frame, so the next trailer cannot meet
            // this one.
            scene.destroyImmediate(trailer);
        }
    }
}

TEST(WorldScene, DrivesStartAtTheWorldSpawnPointAndTheDealershipShowsOnTheDisplaySpot) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<game::SelecaoCarro>();
    EXPECT_EQ(selecao->spawnVehicleScene.get(), &g.object("SpawnMundo"));
    EXPECT_EQ(selecao->spawnPlayerPos.get(), &g.object("SpawnMundo/SpawnMotorista"));
    // The display place and the world's spot are two separate objects, so the test compares their
    // positions within 0.01 and not their identity.
    Vec3 shown = selecao->spawnPosition->transform().position();
    EXPECT_LT(engine::distance(shown, g.object("PontoVitrine").transform().position()), 0.01f);
    // The trucks' stand-in spawn floor, across the ring road on the layer traffic cars stop for, is gone.
    g.world.runFrames(1);
    EXPECT_FALSE(g.world.scene().find("ChaoSpawn"));
}

TEST(WorldScene, ARiggedBuiltInTruckSettlesUprightAtEveryTowPointAndSpawnPlace) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<game::SelecaoCarro>();
    ASSERT_FALSE(g.one<game::ModSystem>()->listVehicles.empty());
    engine::Scene& scene = g.world.scene();
    GameObject* map1 = named(scene, "Mapa1");
    GameObject* map2 = named(scene, "Mapa2");
    ASSERT_TRUE(map1 && map2);
    for (GameObject* map : {map1, map2}) {
        map1->setActive(map == map1);
        map2->setActive(map == map2);
        // The points come from three sources: the tow points of the map on show, the Caminhao
        // place of each entry in LocaisSpawn, and the world spawn point. The last two sources are
        // the same for both maps and are tried on each.
        std::vector<GameObject*> points = childrenOf(map->find("PontosGuincho"));
        for (GameObject* place : childrenOf(named(scene, "LocaisSpawn"))) points.push_back(place->find("Caminhao"));
        points.push_back(selecao->spawnVehicleScene.get());
        // A missing holder yields no points, and a loop over too few of them would pass without
        // testing much. The minimum turns that into a failure.
        ASSERT_GE(points.size(), 8u);
        for (GameObject* point : points) {
            selecao->instanceVehicle(0, point);
            g.world.runFor(2.0);
            // instanceVehicle leaves its truck in this field. It is read again on each pass
            // because each pass makes a new truck.
            GameObject* truck = selecao->vehiclePrefab.get();
            ASSERT_TRUE(truck);
            SCOPED_TRACE(map->name() + " " + point->name());
            Vec3 up = truck->transform().rotation() * Vec3::up();
            EXPECT_GT(up.y, 0.97f);
            Vec3 moved = truck->transform().position() - point->transform().position();
            EXPECT_LT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 0.6f);
            auto* body = truck->getComponent<engine::Rigidbody>();
            ASSERT_TRUE(body);
            // Position alone could look right while the truck is still rolling or bouncing, so it
            // must also be nearly at rest.
            EXPECT_LT(body->velocity().length(), 0.3f);
            EXPECT_FALSE(touchesBuilding(scene, *truck));
        }
    }
}

TEST(WorldScene, AJobZoneFiresForATruckDrivenInAndNotForATrafficCarPassing) {
    game_test::Game g;
    g.launch();
    engine::Scene& scene = g.world.scene();
    GameObject* zone = named(scene, "Mapa1")->find("ZonasCarga")->child(0);
    // The probe sits on the zone's own object, so it receives the trigger events of that zone.
    auto* probe = zone->addComponent<ZoneProbe>();
    const Vec3 centre = zone->transform().position();
    const Vec3 along = zone->transform().rotation() * Vec3::forward();

    // A traffic car copy carried straight through the zone, as a car passing on its lane would be.
    GameObject* carTemplate = named(scene, "CarrosTrafego")->child(0);
    GameObject* car = scene.instantiate(*carTemplate, {centre - along * 30 + Vec3{0, 0.2f, 0}, zone->transform().rotation()});
    ASSERT_EQ(car->layer(), game::layers::kTrafficCars);
    auto* carBody = car->getComponent<engine::Rigidbody>();
    if (!carBody) carBody = car->addComponent<engine::Rigidbody>();
    // A kinematic body goes only where the test puts it, so neither gravity nor contacts can take
    // the car off its line.
    carBody->setKinematic(true);
    // Moves one unit per frame: i = 0 is 30 before the centre, i = 30 is the centre and i = 60 is
    // 30 past it. In such small steps the car spends frames inside the zone and does not jump over
    // it.
    for (int i = 0; i <= 60; ++i) {
        car->transform().setPosition(centre + along * (float(i) - 30) + Vec3{0, 0.2f, 0});
        g.world.runFrames(1);
    }
    // The message is built only when the expectation fails, and the list then has a first entry to
    // read.
    EXPECT_TRUE(probe->entered.empty()) << probe->entered.front();
    // Taken away before the truck sets off, so a later entry cannot come from the car.
    scene.destroy(car);

    // A rigged built-in truck rolling in from behind the zone on the road.
    auto* selecao = g.one<game::SelecaoCarro>();
    GameObject* start = scene.createObject("Partida");
    // At 6 units per second the 26 units to the centre take a little over 4 seconds, well inside
    // the 10 second limit below.
    start->transform().setPositionAndRotation(centre - along * 26 + Vec3{0, 0.3f, 0}, zone->transform().rotation());
    selecao->instanceVehicle(0, start);
    g.world.runFrames(1);
    GameObject* truck = selecao->vehiclePrefab.get();
    ASSERT_TRUE(truck);
    auto* body = truck->getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    g.world.runUntil(
        [&] {
            // The condition also does the driving: the speed along the zone is set again at each
            // check, so friction cannot stop the truck. The vertical part is left as the physics
            // has it, or the truck could not fall and settle on the road.
            body->setVelocity(along * 6.0f + Vec3{0, body->velocity().y, 0});
            return !probe->entered.empty();
        },
        10.0);
    ASSERT_FALSE(probe->entered.empty());
    // Looks at the first entry, so the truck must have been what set the zone off and not
    // something that got there before it.
    EXPECT_EQ(probe->entered.front(), truck->name());
}

TEST(WorldScene, TheSettingsActOnTheWorldsSpawnerAndTheWeatherMenuNamesAreUnique) {
    game_test::Game g;
    g.launch();
    auto* quality = g.one<game::QualityMenu>();
    ASSERT_TRUE(quality);
    EXPECT_EQ(quality->spawner.get(), g.one<engine::TrafficSpawner>());
    ASSERT_TRUE(quality->NimbravaSystem);
    // The menu is built on a copy of the weather system, while the names are counted over the
    // whole scene. A second widget of the same name, from the copy or from elsewhere, makes the
    // count 2.
    GameObject* copy = g.world.scene().instantiate(*quality->NimbravaSystem);
    g.world.runFrames(1);
    auto* menu = copy->getComponentInChildren<engine::WeatherMenu>();
    ASSERT_TRUE(menu);
    menu->build();
    for (const char* name : {"Cloud Quality Dropdown", "Cloud Type Dropdown", "Sun Shafts Toggle", "Shadows Toggle",
                             "Cloud Shadows Toggle", "Time Flow Toggle", "Time Slider"}) {
        int n = 0;
        g.world.scene().walk([&](GameObject& o) {
            // The comparison adds 1 for a match and 0 otherwise, and returning true keeps the walk
            // going through the rest of the scene.
            n += o.name() == name;
            return true;
        });
        EXPECT_EQ(n, 1) << name;
    }
}
