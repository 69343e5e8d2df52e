// Rigging's second half: attached components and their linking, paint, lights, doors, hitch or cargo, the
// controller's initialisation and the two operations nothing calls.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/LightsManager.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"
#include "game/freight/CargasFind.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/Gasolina.h"
#include "game/mods/PastaRefMod.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/Data.h"
#include "game/trucks/FaroisLensFlare.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/SonsCaminhoes.h"
#include "game/trucks/Suspensao.h"
#include "game/trucks/inicializarCaminhao.h"
#include "game/trucks/sistemaPortas.h"
#include "game/workshop/AcessoriosCaminhao.h"
#include "game/workshop/Rodas.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"
#include "tests/game/trucks/RiggingFixture.h"

using engine::GameObject;
using engine::LightGroup;
using namespace rigging_test;

namespace {

// Position of the first component that is a T or derives from it, or -1 when the object has none.
// The position stands for the order of attachment.
template <class T>
int indexOf(const GameObject& g) {
    for (size_t i = 0; i < g.componentCount(); ++i)
        if (dynamic_cast<T*>(g.component(i))) return int(i);
    return -1;
}

// An empty slot becomes "<empty>" and is not skipped, so the names keep their slot positions. The
// object must have a MeshRenderer.
std::vector<std::string> materialNames(GameObject& g) {
    std::vector<std::string> out;
    for (auto& m : g.getComponent<engine::MeshRenderer>()->sharedMaterials()) out.push_back(m ? m->name : "<empty>");
    return out;
}

}  // namespace

// Only the relative order of the ten components is fixed here; other components may sit between
// them without breaking the test.
TEST(ConfigureModParts, ComponentsAreAttachedInOrderAndLinked) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fullTruck());
    // Rigging logs its failure and leaves a partly built truck, so this stops the test before it
    // reads components that may be absent.
    ASSERT_FALSE(d.w.log().contains("ERRO REAL"));
    const int order[] = {indexOf<game::Data>(*truck),          indexOf<game::RigidbodyConfig>(*truck),
                         indexOf<game::SensibilidadeVolante>(*truck), indexOf<game::BalancoCaminhao>(*truck),
                         indexOf<game::FaroisLensFlare>(*truck), indexOf<game::Suspensao>(*truck),
                         indexOf<game::Rodas>(*truck),          indexOf<game::SonsCaminhoes>(*truck),
                         indexOf<game::AcessoriosCaminhao>(*truck), indexOf<game::Gasolina>(*truck)};
    // Presence comes first: a missing component has index -1, and a -1 in the first place would
    // pass the order check that follows.
    for (size_t i = 0; i < std::size(order); ++i) ASSERT_GE(order[i], 0) << i;
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
    auto* vc = truck->getComponent<engine::VehicleController>();
    auto* rig = truck->getComponent<game::RigidbodyConfig>();
    EXPECT_EQ(rig->selecao.get(), d.selecao);
    EXPECT_EQ(rig->rig.get(), truck->getComponent<engine::Rigidbody>());
    EXPECT_EQ(truck->getComponent<game::SensibilidadeVolante>()->vehicle.get(), vc);
    auto* susp = truck->getComponent<game::Suspensao>();
    // The sizes are asserted before the indexing below. Four wheels split into two front and two
    // rear, and the suspension holds the generated controllers, not the model's wheel objects.
    ASSERT_EQ(susp->wheelFront.size(), 2u);
    ASSERT_EQ(susp->wheelBack.size(), 2u);
    EXPECT_EQ(susp->wheelFront[0]->gameObject().name(), "FL_WheelController");
    EXPECT_EQ(susp->wheelBack[1]->gameObject().name(), "RR_WheelController");
}

// Paint and glass follow different rules. A slot counts as paint for "Pintura" with a suffix too,
// such as "Pintura_alpha" or repeated "(Instance)", while glass needs the bare name "Vidro". Each
// cube supplies the material that the matching slots then share.
TEST(ConfigureModParts, PaintSlots) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fourWheels() + std::vector<NodeSpec>{
                                                            {"ConfigCorChassi", true, {"Pintura"}},
                                                            {"ConfigCorVidro", true, {"Vidro"}},
                                                            {"Lataria", true, {"Pintura"}},
                                                            {"Defletor", true, {"Pintura_alpha"}},
                                                            {"Capo", true, {"Pintura (Instance) (Instance)"}},
                                                            {"Grade", true, {"Metal", "", "Pintura"}},
                                                            {"Guardado", false, {"Pintura"}},
                                                            {"Parabrisa", true, {"Vidro"}},
                                                            {"Janela", true, {"Vidro (Instance)"}},
                                                        });
    auto* configure = truck->getComponent<game::ConfigureMod>();
    ASSERT_TRUE(configure->cor);
    ASSERT_TRUE(configure->vidro);
    EXPECT_EQ(truck->getComponent<game::TruckColor>()->Chassis, configure->cor);
    EXPECT_EQ(truck->getComponent<game::VidroColor>()->Vidro, configure->vidro);
    // Template 0 is the one rig has just added, so this is the material as the model came, before
    // any copy was painted.
    const auto& source = d.templates[0].material("Pintura");
    EXPECT_NE(configure->cor, source) << "a copy of the cube's material";
    // Gives back the slot's material handle and not its name, so the checks below tell the shared
    // paint apart from another material that is also called "Pintura".
    auto slot = [&](const char* name, size_t i) {
        return truck->find(name)->getComponent<engine::MeshRenderer>()->sharedMaterials()[i];
    };
    for (const char* body : {"ConfigCorChassi", "Lataria", "Defletor", "Capo"}) EXPECT_EQ(slot(body, 0), configure->cor) << body;
    // Three slots on one renderer show that the choice is made slot by slot: Metal stays, the
    // empty one stays null, and only the third takes the paint.
    EXPECT_EQ(slot("Grade", 0), d.templates[0].material("Metal"));
    EXPECT_EQ(slot("Grade", 1), nullptr) << "an empty slot stays empty";
    EXPECT_EQ(slot("Grade", 2), configure->cor);
    EXPECT_EQ(slot("Guardado", 0), source) << "a renderer under a switched-off object keeps its material";
    EXPECT_EQ(slot("Parabrisa", 0), configure->vidro);
    EXPECT_EQ(slot("ConfigCorVidro", 0), configure->vidro);
    EXPECT_EQ(materialNames(*truck->find("Janela")), (std::vector<std::string>{"Vidro (Instance)"}))
        << "glass matches the exact name only";
    // The two cubes only carry a material, so rigging hides them by switching off the renderer;
    // the slot checks above still find the new material on them.
    EXPECT_FALSE(truck->find("ConfigCorChassi")->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(truck->find("ConfigCorVidro")->getComponent<engine::MeshRenderer>()->enabled());

    // A cube without a renderer still gives the paint component, with no material.
    Dealership e;
    // There is no ConfigCorVidro in this model, so the glass component is missing altogether,
    // unlike the paint component, which exists but holds nothing. Lataria has a paint slot, yet
    // there is no material to give it.
    GameObject* bare = e.rig("Caminhao", fourWheels() + std::vector<NodeSpec>{{"ConfigCorChassi"}, {"Lataria", true, {"Pintura"}}});
    ASSERT_TRUE(bare->getComponent<game::TruckColor>());
    EXPECT_FALSE(bare->getComponent<game::TruckColor>()->Chassis);
    EXPECT_FALSE(bare->getComponent<game::ConfigureMod>()->cor);
    EXPECT_FALSE(bare->getComponent<game::VidroColor>());
}

// Light names are matched in any case, as "setaesquerda" shows, and a number after the keyword
// does no harm, as in "LuzFreio1". Blinkers, reverse and brake lamps become point lights,
// headlights become spots, and all of them start switched off.
TEST(ConfigureModParts, LightTable) {
    Dealership d;
    // The steps are taken one by one, not through rig, because the model needs a light of its own
    // before the copy is made.
    const auto templ = d.add("Caminhao", fourWheels() + std::vector<NodeSpec>{
                                                           {"SetaDireitaFrente"},
                                                           {"setaesquerda"},
                                                           {"SetaTraseira"},
                                                           {"SetaDireitaEsquerda"},
                                                           {"LuzRe"},
                                                           {"LuzFreio1"},
                                                           {"FarolBaixo"},
                                                           {"FarolBaixo/LensFlare"},
                                                           {"FarolAlto"},
                                                       });
    auto* existing = d.templates[size_t(templ)]["FarolBaixo"]->addComponent<engine::Light>();
    // The opposite of what a headlight ends up with, so finding Spot on the copy later proves that
    // rigging overwrites the values of a light it reuses.
    existing->type = engine::Light::Type::Point;
    d.selecao->instanceVehicle(templ, d.spot);
    GameObject* truck = d.selecao->vehiclePrefab.get();
    auto* lights = truck->getComponent<engine::LightsManager>();
    auto light = [&](const char* name) { return truck->find(name)->getComponent<engine::Light>(); };
    // Asks the manager by light component, so a light that is set up correctly but never
    // registered in its group still fails.
    auto holds = [&](LightGroup g, const char* name) { return lights->holds(g, light(name)); };

    const engine::Color amber{1, 0.92156863f, 0.015686275f, 1};
    const struct {
        const char* name;
        LightGroup group;
        engine::Color color;
        float intensity;
    } points[] = {{"SetaDireitaFrente", LightGroup::RightBlinkers, amber, 0.15f},
                  {"setaesquerda", LightGroup::LeftBlinkers, amber, 0.15f},
                  {"SetaDireitaEsquerda", LightGroup::RightBlinkers, amber, 0.15f},
                  {"LuzRe", LightGroup::Reverse, engine::Color(1, 1, 1, 1), 0.12f},
                  {"LuzFreio1", LightGroup::Brake, engine::Color(1, 0, 0, 1), 0.12f}};
    // The light is asserted before its fields are read, because find on the name succeeds even for
    // an object that was given no light.
    for (const auto& p : points) {
        auto* l = light(p.name);
        ASSERT_TRUE(l) << p.name;
        EXPECT_EQ(l->type, engine::Light::Type::Point) << p.name;
        EXPECT_TRUE(l->color == p.color) << p.name;
        EXPECT_FLOAT_EQ(l->intensity, p.intensity) << p.name;
        EXPECT_FLOAT_EQ(l->range, 0.5f) << p.name;
        EXPECT_EQ(l->shadows, engine::Light::Shadows::None) << p.name;
        EXPECT_FALSE(l->enabled()) << p.name;
        EXPECT_TRUE(holds(p.group, p.name)) << p.name;
    }
    EXPECT_FALSE(light("SetaTraseira")) << "a blinker of neither side gets no light";
    // "SetaDireitaEsquerda" names both sides. The table above puts it in the right group, and this
    // line makes sure it is not in the left one as well, which would blink it with either signal.
    EXPECT_FALSE(holds(LightGroup::LeftBlinkers, "SetaDireitaEsquerda")) << "both sides: right only";
    ASSERT_EQ(lights->records(LightGroup::Brake).size(), 1u);
    ASSERT_EQ(lights->records(LightGroup::Tail).size(), 1u);
    // The model has a single brake lamp, so both groups have size 1, and comparing the entries
    // shows that Brake and Tail share one record and not two equal ones.
    EXPECT_EQ(lights->records(LightGroup::Brake)[0], lights->records(LightGroup::Tail)[0]) << "one record, two groups";

    auto* flares = truck->getComponent<game::FaroisLensFlare>();
    for (const char* name : {"FarolBaixo", "FarolAlto"}) {
        // Both headlights must match in full, although one reuses a light from the model and the
        // other gets a new one.
        auto* l = light(name);
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->type, engine::Light::Type::Spot) << name;
        EXPECT_FLOAT_EQ(l->innerSpotAngle, 97.9f) << name;
        EXPECT_FLOAT_EQ(l->spotAngle, 116) << name;
        EXPECT_TRUE(l->color == engine::Color(1, 1, 0.945f, 1)) << name;
        EXPECT_FLOAT_EQ(l->intensity, 19.4f) << name;
        EXPECT_FLOAT_EQ(l->range, 40) << name;
        EXPECT_FLOAT_EQ(l->bounceIntensity, 0) << name;
        EXPECT_FALSE(l->enabled()) << name;
        EXPECT_TRUE(holds(LightGroup::LowBeam, name)) << name;
    }
    EXPECT_EQ(truck->find("FarolBaixo")->getComponents<engine::Light>().size(), 1u) << "the model's light is reused";
    EXPECT_EQ(lights->records(LightGroup::LowBeam).size(), 2u);
    // The light list takes both headlights, while the flare list below takes only those whose
    // flare was made by rigging: two against one here.
    ASSERT_EQ(flares->lightFarol.size(), 2u);
    // A headlight with its own "LensFlare" child gets no copy of the template; the other gets one, off.
    ASSERT_EQ(flares->faroisFrontais.size(), 1u);
    GameObject* copy = flares->faroisFrontais[0].get();
    EXPECT_EQ(copy->parent(), truck->find("FarolAlto"));
    EXPECT_EQ(copy->name(), "LensFlare");
    // The template is switched off in the fixture and its copy must be too, or the flare would
    // show while the headlight is still dark.
    EXPECT_FALSE(copy->activeSelf());
    int flaresUnderLow = 0;
    // Children are counted by name because a lookup would stop at the first match and miss a
    // second flare.
    for (size_t i = 0; i < truck->find("FarolBaixo")->childCount(); ++i) flaresUnderLow += truck->find("FarolBaixo")->child(i)->name() == "LensFlare";
    EXPECT_EQ(flaresUnderLow, 1);

    // The same headlight again: no second low-beam record, no second list entry, no second flare.
    game::ConfigureMod::CriarFarolSpot(truck->find("FarolAlto"), truck->getComponent<engine::VehicleController>(), flares,
                                       d.flare);
    // Two low beams, two lights and one flare, the same figures as before the repeated call:
    // setting up a headlight is idempotent.
    EXPECT_EQ(lights->records(LightGroup::LowBeam).size(), 2u);
    EXPECT_EQ(flares->lightFarol.size(), 2u);
    EXPECT_EQ(flares->faroisFrontais.size(), 1u);
    // Missing pivot or group: nothing.
    EXPECT_FALSE(game::ConfigureMod::CriarPointLight(nullptr, amber, 1, 1, lights, LightGroup::Reverse));
    EXPECT_FALSE(game::ConfigureMod::CriarPointLight(truck->find("SetaTraseira"), amber, 1, 1, nullptr, LightGroup::Reverse));
    // The refused call must not leave a light behind. SetaTraseira had none before, so it would
    // show up here.
    EXPECT_FALSE(light("SetaTraseira"));
}

// The name alone decides the angles. Left doors turn +50 about y and right ones -50, but only when
// front or rear is named, so "PortaEsquerda" stays at zero. A final c in either case adds 50 on x.
TEST(ConfigureModParts, DoorNamesGiveTheOpenRotation) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fourWheels() + std::vector<NodeSpec>{
                                                            {"PortaEsquerdaFrentec"},
                                                            {"PortaEsquerdaTraseira"},
                                                            {"PortaEsquerda"},
                                                            {"PortaDireitaFrente"},
                                                            {"PortaDireitaTraseiraC"},
                                                            {"PortaMalaCBED"},
                                                            {"PortaMalaC"},
                                                            {"PortaMalaE"},
                                                            {"PortaMala"},
                                                        });
    // For the boot, C alone gives x 90 and E alone gives y 90, while "PortaMalaCBED" gives -90 on
    // both, so B wins over C and D over E. With no letter after "PortaMala" the rotation is zero.
    const struct {
        const char* name;
        engine::Vec3 open;
    } rows[] = {{"PortaEsquerdaFrentec", {50, 50, 0}},  {"PortaEsquerdaTraseira", {0, 50, 0}},
                {"PortaEsquerda", {0, 0, 0}},          {"PortaDireitaFrente", {0, -50, 0}},
                {"PortaDireitaTraseiraC", {50, -50, 0}}, {"PortaMalaCBED", {-90, -90, 0}},
                {"PortaMalaC", {90, 0, 0}},             {"PortaMalaE", {0, 90, 0}},
                {"PortaMala", {0, 0, 0}}};
    for (const auto& r : rows) {
        // Every row needs the component, including those with a zero rotation: a name without a
        // known direction is still a door.
        auto* door = truck->find(r.name)->getComponent<game::sistemaPortas>();
        ASSERT_TRUE(door) << r.name;
        EXPECT_LT(engine::distance(door->rotacAberto, r.open), 1e-5f) << r.name;
    }
}

// A truck with an attachment point gets a trailer hitch and no cargo component. One without gets
// cargo slots, but only if it came from a mod folder or its template already had the component.
TEST(ConfigureModParts, FifthWheelOrCargoSlots) {
    {
        Dealership d;
        GameObject* truck = d.rig("Cavalo", fullTruck());
        GameObject* point = truck->find("AttachmentPoint");
        auto* hitch = point->getComponent<game::ConectarTrailer>();
        ASSERT_TRUE(hitch);
        EXPECT_EQ(hitch->caminhao.get(), truck->getComponent<engine::VehicleController>());
        EXPECT_EQ(hitch->attachmentPoinTruck.get(), point);
        // The sphere is a trigger, so it detects a trailer without pushing against it.
        auto* sphere = point->getComponent<engine::SphereCollider>();
        ASSERT_TRUE(sphere);
        EXPECT_FLOAT_EQ(sphere->radius(), 0.4f);
        EXPECT_TRUE(sphere->isTrigger());
        EXPECT_TRUE(point->getComponent<engine::MeshRenderer>()->enabled()) << "only \"attachmentpoint\" is hidden";
        EXPECT_FALSE(truck->getComponent<game::CargasFind>());
    }
    {
        Dealership d;
        // The same part spelt all in lower case. It still gets the hitch, but its renderer is
        // switched off, unlike "AttachmentPoint" above, which stays visible.
        GameObject* truck = d.rig("Cavalo", fourWheels() + std::vector<NodeSpec>{{"attachmentpoint", true, {"Metal"}, {1, 0.1f, 1}}});
        EXPECT_TRUE(truck->find("attachmentpoint")->getComponent<game::ConectarTrailer>());
        EXPECT_FALSE(truck->find("attachmentpoint")->getComponent<engine::MeshRenderer>()->enabled());
    }
    // Three names begin with "Carga" and "Outra" does not, which is why a filled component has 3
    // slots and leaves carga4 null.
    const auto cargo = fourWheels() + std::vector<NodeSpec>{{"Carga1"}, {"Carga2"}, {"Carga3"}, {"Outra"}};
    // folder and carried say what is put on the template before copying; slots and component say
    // what the copy must then have.
    struct Row {
        const char* what;
        bool folder, carried;
        size_t slots;
        bool component;
    };
    for (const Row& row : {Row{"built-in, nothing carried", false, false, 0, false},
                           Row{"imported, a model folder", true, false, 3, true},
                           Row{"built-in, the template carries one", false, true, 3, true}}) {
        Dealership d;
        const int i = d.add("Bau", cargo);
        GameObject* templ = d.templates[size_t(i)].root;
        // Both additions go on the template before instanceVehicle, because rigging runs inside
        // that call and decides there whether the truck gets cargo slots.
        if (row.folder) templ->addComponent<game::PastaRefMod>()->definirPasta("/mods/Mods/bau");
        if (row.carried) templ->addComponent<game::CargasFind>();
        d.selecao->instanceVehicle(i, d.spot);
        GameObject* truck = d.selecao->vehiclePrefab.get();
        auto* cargas = truck->getComponent<game::CargasFind>();
        ASSERT_EQ(bool(cargas), row.component) << row.what;
        // The first row ends here, so its slot count of 0 is never compared.
        if (!cargas) continue;
        EXPECT_EQ(cargas->cargas.size(), row.slots) << row.what;
        EXPECT_EQ(cargas->carga2.get(), truck->find("Carga2")) << row.what;
        EXPECT_FALSE(cargas->carga4) << row.what;
        EXPECT_EQ(cargas->vehicle.get(), truck) << row.what;
        // In the last row the copy arrives with the component already on it; rigging must fill
        // that one and not add a second.
        EXPECT_EQ(truck->getComponents<game::CargasFind>().size(), 1u) << row.what;
    }
}

// Rigging initialises the controller at once, and the controller's own start then announces it
// again. Listeners may therefore be called more than once for one truck and have to cope with
// that.
TEST(ConfigureModParts, InitialisationRunsItsSecondPartTwice) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fullTruck());
    auto* vc = truck->getComponent<engine::VehicleController>();
    ASSERT_TRUE(vc->initialized()) << "rigging initialised it in the frame it was made";
    // Kept by value, so the comparison at the end is against the list as it was and not against
    // itself.
    const auto subsystems = vc->subsystems();
    EXPECT_EQ(vc->subsystemCount(), 8);
    int initialised = 0, enabled = 0;
    // Added after rigging, so the first initialisation is not counted. The one from the next frame
    // makes 1, the direct call further down makes 2.
    vc->vehicleInitialized.add([&] { ++initialised; });
    vc->vehicleEnabled.add([&] { ++enabled; });
    d.w.runFrames(1);  // the controller's own start
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(enabled, 1);
    game::inicializarCaminhao(*vc);
    EXPECT_EQ(initialised, 2);
    EXPECT_EQ(enabled, 2);
    // Only the events repeat. Collecting the sub-systems again would have changed or doubled this
    // list.
    EXPECT_EQ(vc->subsystems(), subsystems) << "the sub-systems are collected once";
    EXPECT_TRUE(vc->reverseBeepEnabled());
}

// Both operations are static and are called here directly on a rigged truck, since rigging does
// not use them.
TEST(ConfigureModParts, TheTwoUncalledOperations) {
    Dealership d;
    GameObject* truck = d.rig("Caminhao", fourWheels() + std::vector<NodeSpec>{{"Grade", true, {"Metal"}, {1, 1, 1}}, {"Vazio"}});
    truck->find("Grade")->addComponent<engine::MeshCollider>();
    // Despite its name the function does not switch the collider off: it sets isTrigger to the
    // flag and returns the collider, or null when the exact name or a mesh collider is missing.
    auto* collider = game::ConfigureMod::DesativarMeshCollider(*truck, "Grade", true);
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_FALSE(game::ConfigureMod::DesativarMeshCollider(*truck, "grade", true)) << "exact name";
    EXPECT_FALSE(game::ConfigureMod::DesativarMeshCollider(*truck, "Vazio", true)) << "no mesh collider";
    // Passing false turns the same collider solid again, so the change can be undone.
    EXPECT_FALSE(game::ConfigureMod::DesativarMeshCollider(*truck, "Grade", false)->isTrigger());

    auto& vc = *truck->getComponent<engine::VehicleController>();
    // Rigging leaves this false, so it is set to true first; otherwise the later check would pass
    // even if the function never wrote it.
    vc.combustionEngine().startOnThrottle = true;
    game::ConfigureMod::aplicarPerformancePadrao(vc);
    auto& motor = vc.combustionEngine();
    EXPECT_FLOAT_EQ(motor.limiterRpm(), 2200);
    EXPECT_FLOAT_EQ(motor.idleRpm(), 600);
    EXPECT_FLOAT_EQ(motor.maxPowerKw(), 380);
    EXPECT_FLOAT_EQ(motor.inertia(), 0.85f);
    // A rigged truck has 5 here, as the vehicle values test shows, so 2 can only come from the
    // call above.
    EXPECT_FLOAT_EQ(motor.starterDuration(), 2);
    EXPECT_FALSE(motor.startOnThrottle);
    // The limiter is now 2200, and a power peak above it would lie at a speed the engine cannot
    // reach.
    EXPECT_LE(motor.peakPowerRpm(), 2200.0f) << "peaks recomputed for the new limiter";
    EXPECT_GT(motor.peakTorque(), 0);
}
