// Rigging by object names: wheels, chain roles, colliders, the set-up's values and the steering wheel.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/LightsManager.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"
#include "engine/vehicle/WheelController.h"
#include "game/driver/TriggerEnterCar.h"
#include "game/trucks/Data.h"
#include "game/trucks/TruckNames.h"
#include "game/trucks/sistemaPortas.h"
#include "game/workshop/Rodas.h"
#include "game/workshop/TruckColor.h"
#include "tests/game/trucks/RiggingFixture.h"

using engine::GameObject;
using namespace rigging_test;

namespace {

std::vector<std::string> names(const std::vector<engine::Ref<GameObject>>& list) {
    std::vector<std::string> out;
    for (auto& g : list) out.push_back(g ? g->name() : "<none>");
    return out;
}

using Names = std::vector<std::string>;

}  // namespace

// The set-up gets the wheels front axles first, left before right, whatever order the model stores
// them in. The second front axle counts only as a pair: a lone FL1 is still handed over, but it
// does not steer, is not recorded and stays out of the wheel lists.
TEST(ConfigureMod, WheelTable) {
    struct Row {
        const char* what;
        Names model;
        Names handed;  // to the set-up, in order
        float steer;   // second wheel group
        // Only the left lists are compared by name; the right ones are checked for the same
        // length, so {"FL", "FL1"} also demands two wheels at front right.
        Names rodasFL, rodasRL;
        bool fl1Recorded;
    };
    for (const Row& row : {
             Row{"four", {"FL", "FR", "RL", "RR"}, {"FL", "FR", "RL", "RR"}, 0, {"FL"}, {"RL"}, false},
             Row{"eight, stored out of order",
                 {"RR1", "RL1", "FL", "FR", "RL", "RR", "FL1", "FR1"},
                 {"FL", "FR", "FL1", "FR1", "RL", "RR", "RL1", "RR1"},
                 0.8f,
                 {"FL", "FL1"},
                 {"RL", "RL1"},
                 true},
             Row{"FL1 without FR1", {"FL", "FR", "FL1", "RL", "RR"}, {"FL", "FR", "FL1", "RL", "RR"}, 0, {"FL"}, {"RL"},
                 false},
             Row{"six, a second rear axle", {"FL", "FR", "RL", "RR", "RL1", "RR1"},
                 {"FL", "FR", "RL", "RR", "RL1", "RR1"}, 0, {"FL"}, {"RL", "RL1"}, false},
         }) {
        Dealership d;
        GameObject* truck = d.rig("Caminhao", std::vector<NodeSpec>{chassis()} + wheels(row.model));
        ASSERT_TRUE(truck) << row.what;
        EXPECT_FALSE(d.w.log().contains("ERRO REAL")) << row.what;
        // Compared as an ordered list, because the set-up builds its axles from this order.
        EXPECT_EQ(names(truck->getComponent<engine::VehicleSetup>()->wheels), row.handed) << row.what;
        auto* vc = truck->getComponent<engine::VehicleController>();
        ASSERT_TRUE(vc) << row.what;
        ASSERT_GT(vc->wheelGroups().size(), 1u) << row.what;
        // With eight wheels the second pair handed over is FL1 and FR1, which steers at 0.8. With
        // four it is RL and RR, which must stay at 0.
        EXPECT_FLOAT_EQ(vc->wheelGroups()[1].steerCoefficient, row.steer) << row.what;
        auto* rodas = truck->getComponent<game::Rodas>();
        EXPECT_EQ(names(rodas->WheelFrontFL), row.rodasFL) << row.what;
        EXPECT_EQ(rodas->WheelFrontFR.size(), row.rodasFL.size()) << row.what;
        EXPECT_EQ(names(rodas->WheelBackRL), row.rodasRL) << row.what;
        EXPECT_EQ(rodas->WheelBackRR.size(), row.rodasRL.size()) << row.what;
        auto& p = Dealership::parts(*truck);
        EXPECT_EQ(p.FL.get(), truck->find("FL")) << row.what;
        EXPECT_EQ(p.RR.get(), truck->find("RR")) << row.what;
        // Recorded as a pair or not at all: the row with FL1 alone expects both fields to be
        // empty.
        EXPECT_EQ(bool(p.FL1), row.fl1Recorded) << row.what;
        EXPECT_EQ(bool(p.FR1), row.fl1Recorded) << row.what;
    }
}

// The other parts are found in any case, but wheel names must match letter for letter. The search
// also looks at the root itself, so a model whose root is called "FL" has that root taken as its
// wheel.
TEST(ConfigureMod, WheelNamesAreExactAndTheSearchStartsAtTheRoot) {
    Dealership d;
    // The wheel "fl" stands in the FL spot, so only its spelling can make rigging miss it.
    GameObject* lower = d.rig("Caminhao", std::vector<NodeSpec>{chassis()} + wheels({"fl", "FR", "RL", "RR"}));
    EXPECT_FALSE(Dealership::parts(*lower).FL) << "\"fl\" is not \"FL\"";
    EXPECT_TRUE(d.w.log().contains("ERRO REAL: game::MissingWheelError"));

    Dealership e;
    // Only three wheels are below the root, yet no error is logged, because the root makes the
    // fourth.
    GameObject* root = e.rig("FL", std::vector<NodeSpec>{chassis()} + wheels({"FR", "RL", "RR"}));
    EXPECT_EQ(Dealership::parts(*root).FL.get(), root);
    EXPECT_FALSE(e.w.log().contains("ERRO REAL"));
}

// RR is left out. What rigging did before it noticed stays in place, and everything that needs
// four wheels is absent. Moving a step to the other side of that check changes which of these
// expectations hold.
TEST(ConfigureMod, AMissingRequiredWheelStopsAfterTheSetUpAndKeepsWhatWasBuilt) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fullTruck({"FL", "FR", "RL"}));
    ASSERT_TRUE(truck);
    EXPECT_TRUE(d.w.log().contains("ERRO REAL: game::MissingWheelError: "));
    // The dealership still hands out the half-rigged truck, so a caller cannot take a non-null
    // result as success.
    EXPECT_EQ(d.selecao->vehiclePrefab.get(), truck);
    auto* parts = truck->getComponent<game::VehicleParts>();
    ASSERT_TRUE(parts);
    // FL is in the model, so an empty field means that nothing was recorded, not that the wheel
    // was not found.
    EXPECT_FALSE(parts->FL) << "wheels are recorded only when all four are there";
    auto* vc = truck->getComponent<engine::VehicleController>();
    ASSERT_TRUE(vc) << "the set-up ran before the failure";
    EXPECT_TRUE(truck->find("pivot"));
    EXPECT_TRUE(parts->cabine) << "chain roles";
    EXPECT_TRUE(truck->getComponent<game::Data>()) << "attached components";
    EXPECT_TRUE(truck->getComponent<game::Rodas>()->WheelFrontFL.empty());
    // 45 is the value a full rigging writes, so any other angle shows that this step was not
    // reached.
    EXPECT_NE(vc->steering().maxSteerAngle(), 45) << "no vehicle values";
    auto* lights = truck->getComponent<engine::LightsManager>();
    // fullTruck has two headlights and a brake lamp, so empty groups mean that the lights were
    // never set up.
    EXPECT_TRUE(lights->records(engine::LightGroup::LowBeam).empty());
    EXPECT_TRUE(lights->records(engine::LightGroup::Brake).empty());
    EXPECT_FALSE(truck->find("pivotvolante"));
    EXPECT_FALSE(truck->getComponent<game::TruckColor>());
    // The door has its role in parts, which is why index 0 exists, but the component that opens it
    // comes in a later step.
    EXPECT_FALSE(parts->portasEsquerdas[0]->getComponent<game::sistemaPortas>());
    // The flag is raised only by a rigging that got to its end, so it tells a finished truck from
    // a partial one.
    EXPECT_FALSE(truck->getComponent<game::ConfigureMod>()->modConfigurado);
}

// The parts are all direct children of the root, so the walk meets them in the order listed here,
// and the list results below depend on that order.
TEST(ConfigureMod, NameToRoleTable) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fourWheels() + std::vector<NodeSpec>{
                                                            {"CabineVolante"},
                                                            {"volantePivot"},
                                                            {"Volante"},
                                                            {"VOLANTEaro"},
                                                            {"PortaEsquerdaFrente"},
                                                            {"PortaEsquerdaTraseira"},
                                                            {"portadireitafrente"},
                                                            {"PortaMalaC"},
                                                            {"faroldireito"},
                                                            {"FarolEsquerdo"},
                                                            {"Escapamento1"},
                                                            {"PivotHoodCamera"},
                                                            {"ConfigCorRodaAro"},
                                                            {"PivotCaixaDeSom"},
                                                            {"PivotAssento"},
                                                            {"EnterExitPoint"},
                                                            {"EnterExitPoint2"},
                                                        });
    auto& p = Dealership::parts(*truck);
    auto name = [](const engine::Ref<GameObject>& g) { return g ? g->name() : std::string("<none>"); };
    EXPECT_EQ(name(p.cabine), "CabineVolante") << "a cab that goes on with \"volante\" is only the cab";
    // Three names start with "volante" in some mix of cases, and each later one replaces the one
    // before: volantePivot, Volante, then VOLANTEaro.
    EXPECT_EQ(name(p.volante), "VOLANTEaro") << "the last \"volante\" in walk order";
    // Doors are collected in a list where the single roles keep one object, so front and rear both
    // stay, in walk order.
    EXPECT_EQ(names(p.portasEsquerdas), (Names{"PortaEsquerdaFrente", "PortaEsquerdaTraseira"}));
    EXPECT_EQ(names(p.portasDireitas), (Names{"portadireitafrente"}));
    EXPECT_EQ(names(p.portaMala), (Names{"PortaMalaC"}));
    // The right headlight is listed first in the model, so it comes first here; the sides are not
    // sorted.
    EXPECT_EQ(names(p.Farois), (Names{"faroldireito", "FarolEsquerdo"}));
    EXPECT_EQ(name(p.escapamento), "Escapamento1");
    EXPECT_EQ(name(p.hoodCamera), "PivotHoodCamera");
    EXPECT_EQ(name(p.cubeRoda), "ConfigCorRodaAro");
    EXPECT_EQ(name(p.pivotSomPortaMala), "PivotCaixaDeSom");
    EXPECT_EQ(name(p.pivotAssento), "PivotAssento");
    EXPECT_EQ(name(p.enterExitPoint), "EnterExitPoint2") << "the last entry point";
    // No node in the list has this name: rigging itself adds the "pivot" object that the
    // third-person camera uses.
    EXPECT_EQ(name(p.pivotThirdCam), "pivot");
    // An absent role leaves an empty list, so code that loops over colliders or cargo needs no
    // special case for a truck without them.
    EXPECT_TRUE(p.Collider.empty());
    EXPECT_TRUE(p.cargas.empty());
    // The left front door is also the cab door of the entry trigger.
    auto* entry = p.enterExitPoint->getComponent<game::TriggerEnterCar>();
    // The trigger component is looked up on the last entry point, the one that parts holds.
    ASSERT_TRUE(entry);
    // The front door is chosen, although a rear left door is present too.
    EXPECT_EQ(name(entry->porta), "PortaEsquerdaFrente");
    EXPECT_EQ(name(entry->pivotBanco), "PivotAssento");
    EXPECT_EQ(entry->objPai.get(), truck);
    EXPECT_EQ(entry->EnterExitCube.get(), p.enterExitPoint.get());
    EXPECT_EQ(p.enterExitPoint->tag(), "EnterExitPoint");
    // Both points get a trigger box, although only the last one is recorded in parts.
    for (const char* point : {"EnterExitPoint", "EnterExitPoint2"}) {
        auto* box = truck->find(point)->getComponent<engine::BoxCollider>();
        ASSERT_TRUE(box) << point;
        EXPECT_TRUE(box->isTrigger()) << point;
    }
    // "faroldireito" is a headlight as well as a Farois entry.
    auto* light = truck->find("faroldireito")->getComponent<engine::Light>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->type, engine::Light::Type::Spot);
}

// The second field of a node says whether it starts active. A collider that starts off must still
// get its box, and cargo must end off whether it started on or off, at any depth.
TEST(ConfigureMod, InactiveCollidersGetTheirBoxAndEveryCargoSlotEndsOff) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fourWheels() + std::vector<NodeSpec>{
                                                            {"ColliderCabine", false, {"Metal"}, {2, 2, 2}},
                                                            {"collider_bau", true, {"Metal"}, {2, 3, 4}},
                                                            {"Carga1", true, {"Metal"}, {1, 1, 1}},
                                                            {"cargaExtra", false},
                                                            {"CargaGrupo"},
                                                            {"CargaGrupo/Carga2"},
                                                        });
    // One name runs on without a break and the other has an underscore and is in lower case; both
    // count as colliders.
    for (const char* name : {"ColliderCabine", "collider_bau"}) {
        GameObject* g = truck->find(name);
        auto* box = g->getComponent<engine::BoxCollider>();
        ASSERT_TRUE(box) << name;
        // These boxes are solid, unlike the entry points, whose boxes are triggers.
        EXPECT_FALSE(box->isTrigger()) << name;
        EXPECT_EQ(g->tag(), "Vehicle") << name;
        EXPECT_FALSE(g->getComponent<engine::MeshRenderer>()->enabled()) << name;
    }
    // The mesh is (2, 3, 4), so a depth of 4 shows that the box takes the size of the mesh and not
    // a default. The next line checks the same for the object that starts inactive.
    EXPECT_NEAR(truck->find("collider_bau")->getComponent<engine::BoxCollider>()->size().z, 4, 1e-4f) << "fits the mesh";
    EXPECT_NEAR(truck->find("ColliderCabine")->getComponent<engine::BoxCollider>()->size().y, 2, 1e-4f);
    // activeSelf is read on each object, so "CargaGrupo/Carga2" has to be switched off itself and
    // not merely hidden by its parent.
    for (const char* path : {"Carga1", "cargaExtra", "CargaGrupo", "CargaGrupo/Carga2"})
        EXPECT_FALSE(truck->findPath(path)->activeSelf()) << path;
}

TEST(ConfigureMod, WheelControllersAreDirectChildrenOutsideTheChainWalk) {
    Dealership d;
    // Wheels under a group: the controllers still sit on the root.
    GameObject* truck = d.rig("Caminhao", std::vector<NodeSpec>{chassis(), {"Rodas"}, {"Rodas/FL", true, {"Pneu"}, {0.4f, 1, 1}, {-1.1f, 0.5f, 3}},
                                                               {"Rodas/FR", true, {"Pneu"}, {0.4f, 1, 1}, {1.1f, 0.5f, 3}}} +
                                              wheels({"RL", "RR"}));
    ASSERT_FALSE(d.w.log().contains("ERRO REAL"));
    // FL and FR are nested under "Rodas" while RL and RR hang directly on the root; the result
    // must be the same for both kinds.
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        GameObject* c = truck->find(std::string(w) + "_WheelController");
        ASSERT_TRUE(c) << w;
        // The parent is checked by itself, because finding the name would not show where a
        // controller hangs.
        EXPECT_EQ(c->parent(), truck) << w;
        ASSERT_TRUE(c->getComponent<engine::WheelController>()) << w;
        EXPECT_FLOAT_EQ(c->getComponent<engine::WheelController>()->springMaxForce(), 140000) << w;
    }
    // Rigging hands on the model's wheel objects, never the controllers the set-up made.
    EXPECT_EQ(truck->getComponent<game::Rodas>()->WheelFrontFL[0].get(), truck->findPath("Rodas/FL"));
    // Compared by path, since the wheel is nested: the recorded object has to be the model's own.
    EXPECT_EQ(Dealership::parts(*truck).FL.get(), truck->findPath("Rodas/FL"));
}

// A pivot is put between cab and steering wheel and takes over the wheel's pose. The wheel is then
// at identity below it, so turning it in play starts from zero, and yet it must not move in the
// world.
TEST(ConfigureMod, SteeringWheelKeepsItsWorldPoseUnderItsPivotAndTheCab) {
    Dealership d;
    // The display spot is turned so that the copy is turned too. Without this, a pose kept in the
    // wrong space could still match by chance.
    d.spot->transform().setRotation(engine::Quat::euler(0, 40, 0));
    // A second, unrigged build of the same model, used only to read the wheel's local position
    // before rigging moves it under a pivot.
    const auto templ = testing_support::buildHierarchy(d.w.scene(), "probe", fullTruck());
    const engine::Vec3 local = templ["Cabine/Volante"]->transform().localPosition();
    GameObject* truck = d.rig("Caminhao", fullTruck());
    ASSERT_FALSE(d.w.log().contains("ERRO REAL"));
    auto& p = Dealership::parts(*truck);
    GameObject* wheel = p.volante.get();
    ASSERT_TRUE(wheel);
    GameObject* pivot = wheel->parent();
    ASSERT_EQ(pivot->name(), "pivotvolante");
    EXPECT_EQ(pivot->parent(), p.cabine.get());
    // The world pose the model gave the wheel, turned with the copy.
    const engine::Quat turn = engine::Quat::euler(0, 40, 0);
    // Cab (0, 2.2, 2.0) plus wheel (-0.55, 0.1, 0.7) is (-0.55, 2.3, 2.7), which is then turned by
    // 40 degrees. It starts from the truck's own position, so the exact height of the copy does
    // not matter.
    const engine::Vec3 expected = truck->transform().position() + turn * (engine::Vec3{0, 2.2f, 2.0f} + local);
    EXPECT_LT(engine::distance(wheel->transform().position(), expected), 1e-3f);
    const engine::Quat want = turn * engine::Quat::euler(-30, 0, 0);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 allows an error of about 1.6 degrees.
    EXPECT_GT(std::abs(engine::dot(wheel->transform().rotation(), want)), 0.9999f);
    EXPECT_LT(engine::distance(wheel->transform().localPosition(), {}), 1e-4f) << "identity under the pivot";
    // A w of 1 or -1 means no rotation, so the -30 degree tilt now sits in the pivot.
    EXPECT_GT(std::abs(wheel->transform().localRotation().w), 0.9999f);
    auto* vc = truck->getComponent<engine::VehicleController>();
    EXPECT_EQ(vc->steering().steeringWheel.get(), wheel);
    // The sign makes the wheel turn opposite to the steering angle about its own axis; its size is
    // how far it turns for each degree.
    EXPECT_FLOAT_EQ(vc->steering().steeringWheelRatio(), -5);
}

// These are the values rigging writes on top of the preset. A change to one of them in the game
// has to be matched here.
TEST(ConfigureMod, VehicleValuesAreWrittenToTheLayer) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fullTruck());
    auto& vc = *truck->getComponent<engine::VehicleController>();
    EXPECT_FLOAT_EQ(vc.steering().maxSteerAngle(), 45);
    EXPECT_FLOAT_EQ(vc.steering().speedLimit(), 40);
    // This is the starter time of a normally rigged truck; aplicarPerformancePadrao would set 2.
    EXPECT_FLOAT_EQ(vc.combustionEngine().starterDuration(), 5);
    EXPECT_FALSE(vc.combustionEngine().startOnThrottle);
    EXPECT_TRUE(vc.input().autoSetup());
    EXPECT_FALSE(vc.input().swapInReverse);
    const auto& s = vc.sound();
    // Each row carries a label because the loop at the end has one check for all of them, and the
    // label tells which value was off.
    const struct {
        const char* what;
        float got, want;
    } rows[] = {{"running base volume", s.engineRunning.baseVolume, 0.5f},
                {"running volume range", s.engineRunning.volumeRange, 0.5f},
                {"running distortion", s.engineRunning.maxDistortion, 0},
                {"running pitch range", s.engineRunning.pitchRange, 1.2f},
                {"running pitch offset", s.engineRunning.pitchOffset, 0},
                {"running smoothing", s.engineRunning.smoothing, 0},
                {"start/stop volume", s.engineStartStop.baseVolume, 0.2f},
                {"start/stop pitch", s.engineStartStop.pitch, 1},
                {"fan volume", s.engineFan.baseVolume, 0.05f},
                {"fan pitch", s.engineFan.basePitch, 1},
                {"fan pitch range", s.engineFan.pitchRange, 0.5f},
                {"horn volume", s.horn.baseVolume, 1}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(r.got, r.want) << r.what;
}

// Rigging has to be idempotent, since a second pass would double wheel controllers, lights and
// pivots. A controller already on the object is enough to leave it alone.
TEST(ConfigureMod, ACopyIsNeverRiggedTwice) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fullTruck());
    auto* configure = truck->getComponent<game::ConfigureMod>();
    // Counted after rig has done the first pass, so any object or component added by the second
    // call changes a number.
    const size_t children = truck->childCount();
    const size_t components = truck->componentCount();
    // rig has already rigged this truck once inside instanceVehicle, so this is the second pass.
    configure->addScriptInVehicle(*truck);
    EXPECT_EQ(truck->childCount(), children);
    EXPECT_EQ(truck->componentCount(), components);
    EXPECT_EQ(truck->getComponents<game::VehicleParts>().size(), 1u);

    // A template that came with a controller: its copies are not rigged.
    Dealership e;
    const int i = e.add("Pronto", fullTruck());
    // Put on the template before copying, so the copy arrives with a controller.
    e.templates[size_t(i)].root->addComponent<engine::VehicleController>();
    e.selecao->instanceVehicle(i, e.spot);
    GameObject* copy = e.selecao->vehiclePrefab.get();
    ASSERT_TRUE(copy);
    // The copy is made as usual, but nothing from rigging is on it: no parts record, no data and
    // no set-up.
    EXPECT_FALSE(copy->getComponent<game::VehicleParts>());
    EXPECT_FALSE(copy->getComponent<game::Data>());
    EXPECT_FALSE(copy->getComponent<engine::VehicleSetup>());
}

// Only A to Z change, and each byte of a longer UTF-8 letter stays as it is. An accented capital
// therefore stays a capital, and names that differ only there do not match.
TEST(TruckNames, LowerCasingTouchesAsciiLettersOnly) {
    // É is the two bytes C3 89 in UTF-8. It is written as escapes here, and the V that follows is
    // not a hex digit, so it ends the second escape.
    const struct {
        const char* name;
        const char* lowered;
    } rows[] = {{"PortaEsquerdaFrente", "portaesquerdafrente"},
                {"CAMINHÃO", "caminhÃo"},
                {"\xC3\x89Volante", "\xC3\x89volante"},
                {"Farol_1 (2)", "farol_1 (2)"},
                {"", ""}};
    // The last row checks that an empty name stays empty; digits, spaces, underscores and brackets
    // pass unchanged in the row before it.
    for (const auto& r : rows) EXPECT_EQ(game::truck_names::lower(r.name), r.lowered) << r.name;
    // A UTF-8 letter before a keyword keeps the rule from matching.
    EXPECT_FALSE(game::truck_names::startsWith(game::truck_names::lower("\xC3\x89Volante"), "volante"));
    // Ç keeps its bytes, but the D after it is lowered and found, since contains looks anywhere in
    // the name. "portamala" has no d of its own, so the match must be the added letter.
    EXPECT_TRUE(game::truck_names::contains(game::truck_names::lower("PortaMalaÇD"), "d"));
}
