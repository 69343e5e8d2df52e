/*
 * Turns a truck model into a drivable vehicle by reading the names of its objects.
 * addScriptInVehicle finds the wheels, adds colliders and runs the engine's vehicle set-up;
 * ajustarFisica then records the named parts in VehicleParts, adds the game's components and fills
 * them in step by step. The steps share the eight wheel fields and componentsVehicle, a list taken
 * once at the start, so objects created later are not in it. The set-up has to run first, because
 * the later steps look up the controllers on the truck. A truck without its four main wheels ends
 * in an exception.
 */
#include "game/trucks/ConfigureMod.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/vehicle/VehicleSetup.h"
#include "engine/vehicle/WheelController.h"
#include "game/driver/TriggerEnterCar.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/HitchModuleTexts.h"
#include "game/freight/CargasFind.h"
#include "game/freight/Gasolina.h"
#include "game/mods/PastaRefMod.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/Data.h"
#include "game/trucks/FaroisLensFlare.h"
#include "game/trucks/MissingWheelError.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/SonsCaminhoes.h"
#include "game/trucks/Suspensao.h"
#include "game/trucks/TruckNames.h"
#include "game/trucks/VehicleParts.h"
#include "game/trucks/sistemaPortas.h"
#include "game/trucks/inicializarCaminhao.h"
#include "game/workshop/AcessoriosCaminhao.h"
#include "game/workshop/Rodas.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"

namespace game {

using engine::GameObject;
using engine::Ref;
namespace names = truck_names;

namespace {

// Switches off the mesh renderer of `g`, if it has one.
void hideMesh(GameObject& g) {
    if (auto* renderer = g.getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
}

// A new box collider around the object's mesh (an inactive object has not fitted it yet).
engine::BoxCollider* addBox(GameObject& g) {
    auto* box = g.addComponent<engine::BoxCollider>();
    box->fitToMesh();
    return box;
}

// Chain rules 1 to 15: the first prefix that matches decides the one role of an object. Single roles take the
// last match in walk order, lists every match.
void chainRole(VehicleParts& p, GameObject& g) {
    // Lower-casing makes the prefixes blind to case: "PortaEsquerdaFrente" is read as
    // "portaesquerdafrente" and joins the left doors. An object that matches no prefix gets no
    // role.
    const std::string n = names::lower(g.name());
    auto is = [&](const char* prefix) { return names::startsWith(n, prefix); };
    if (is("cabine")) p.cabine = &g;
    else if (is("escapamento")) p.escapamento = &g;
    else if (is("pivothoodcamera")) p.hoodCamera = &g;
    else if (is("attachmentpoint")) p.attachmentPoint = &g;
    else if (is("volante")) p.volante = &g;
    else if (is("faroldireito") || is("farolesquerdo")) p.Farois.emplace_back(&g);
    else if (is("portaesquerda")) p.portasEsquerdas.emplace_back(&g);
    else if (is("portadireita")) p.portasDireitas.emplace_back(&g);
    else if (is("portamala")) p.portaMala.emplace_back(&g);
    else if (is("configcorchassi")) p.cubeChassi = &g;
    else if (is("configcorvidro")) p.cubeVidro = &g;
    else if (is("configcorroda")) p.cubeRoda = &g;
    else if (is("pivotassento")) p.pivotAssento = &g;
    else if (is("carga")) g.setActive(false);
    else if (is("pivotcaixadesom")) p.pivotSomPortaMala = &g;
}

// The truck's own components, in the order their creation code expects.
void attachComponents(GameObject& truck) {
    truck.addComponent<Data>();
    truck.addComponent<RigidbodyConfig>();
    truck.addComponent<SensibilidadeVolante>();
    truck.addComponent<BalancoCaminhao>();
    truck.addComponent<FaroisLensFlare>();
    truck.addComponent<Suspensao>();
    truck.addComponent<Rodas>();
    truck.addComponent<SonsCaminhoes>();
    truck.addComponent<AcessoriosCaminhao>();
    truck.addComponent<Gasolina>();
}

void linkComponents(GameObject& truck, engine::VehicleController* vh) {
    // Without Data none of the links below is made, not even those that do not use it.
    auto* data = truck.getComponent<Data>();
    if (!data) return;
    data->pegarScripts();
    if (auto* rig = truck.getComponent<RigidbodyConfig>()) rig->procurarScript();
    if (auto* sensi = truck.getComponent<SensibilidadeVolante>()) sensi->vehicle = vh;
    if (auto* susp = truck.getComponent<Suspensao>()) susp->pegarScripts();
}

using SlotMatch = bool (*)(const std::string& slotName, const std::string& sourceName);

// Compares names after removing every " (Instance)" from the slot's. For the source "Paint", the
// slots "Paint (Instance)", "Paint (Instance) (Instance)" and "Paint_alpha" match, while "Paint2"
// does not.
bool bodyMatch(const std::string& slotName, const std::string& sourceName) {
    std::string plain = slotName;
    const std::string instance = " (Instance)";
    // After an erase the rest of the name has moved to `at`, so the search goes on from there
    // without stepping forward.
    for (size_t at = plain.find(instance); at != std::string::npos; at = plain.find(instance, at)) {
        plain.erase(at, instance.size());
    }
    return plain == sourceName || plain == sourceName + "_alpha";
}

// Stricter than bodyMatch: the names must be equal, so a slot with an " (Instance)" ending is left
// alone.
bool glassMatch(const std::string& slotName, const std::string& sourceName) { return slotName == sourceName; }

// Every material slot under the truck on an active object that matches the source takes the copy.
void shareCopy(GameObject& truck, const std::string& sourceName, const std::shared_ptr<engine::Material>& copy,
               SlotMatch match) {
    for (auto* renderer : truck.getComponentsInChildren<engine::MeshRenderer>()) {
        // Works on a local list, which must be handed back with setSharedMaterials for the change
        // to reach the renderer. Empty slots stay empty.
        auto slots = renderer->sharedMaterials();
        for (auto& slot : slots) {
            if (slot && match(slot->name, sourceName)) slot = copy;
        }
        renderer->setSharedMaterials(std::move(slots));
    }
}

// The paint step of one reference cube: its renderer off and, when it has a material, one copy of it shared
// by every matching slot. Returns the copy (null without a source).
std::shared_ptr<engine::Material> paintFromCube(GameObject& truck, GameObject& cube, SlotMatch match) {
    auto* renderer = cube.getComponent<engine::MeshRenderer>();
    if (!renderer) return nullptr;
    // The cube only carries a colour sample, so it is hidden even when it turns out to have no
    // material.
    renderer->setEnabled(false);
    auto source = renderer->sharedMaterial();
    if (!source) return nullptr;
    // A copy keeps later colour changes away from the source material and whatever else uses it.
    // As all matching slots hold the same copy, one change recolours them together.
    auto copy = std::make_shared<engine::Material>(*source);
    shareCopy(truck, source->name, copy, match);
    return copy;
}

// Reuses a light the object already has, so a lamp does not end up with two.
engine::Light* lightOn(GameObject& g) {
    auto* light = g.getComponent<engine::Light>();
    return light ? light : g.addComponent<engine::Light>();
}

const engine::Color kAmber{1, 0.92156863f, 0.015686275f, 1};

// The open rotation of a door from its lower-cased name; later tests overwrite earlier ones on the same axis.
engine::Vec3 sideDoorRotation(const std::string& n, float y) {
    // A name with "frente" or "traseira" turns the door about y by the caller's angle; a "c"
    // directly after either word adds 50 about x. So "portaesquerdafrentec" with y = 50 gives x 50
    // and y 50. A name with neither word leaves the rotation at its default.
    engine::Vec3 r;
    if (names::contains(n, "frente")) r.y = y;
    if (names::contains(n, "traseira")) r.y = y;
    if (names::contains(n, "frentec")) r.x = 50;
    if (names::contains(n, "traseirac")) r.x = 50;
    return r;
}

// Single letters anywhere in the name decide. "portamala" itself has none of the four, so what
// follows it counts: "portamalac" opens to x 90, "portamalabe" to x -90 and y 90. Where both
// letters of an axis occur, "b" wins over "c" and "d" over "e".
engine::Vec3 bootRotation(const std::string& n) {
    engine::Vec3 r;
    if (names::contains(n, "c")) r.x = 90;
    if (names::contains(n, "b")) r.x = -90;
    if (names::contains(n, "e")) r.y = 90;
    if (names::contains(n, "d")) r.y = -90;
    return r;
}

}  // namespace

void ConfigureMod::addScriptInVehicle(GameObject& vehicle) {
    // A vehicle that already has a controller or a set-up is left untouched, so a second call adds
    // nothing twice.
    if (vehicle.getComponent<engine::VehicleController>() || vehicle.getComponent<engine::VehicleSetup>()) return;
    auto* parts = vehicle.addComponent<VehicleParts>();
    auto* setup = vehicle.addComponent<engine::VehicleSetup>();
    setup->preset = vhSetup;
    findWheels(vehicle, *parts);
    // The list is rebuilt for this vehicle before anything reads it; addColliders, applyChain and
    // enterExit all walk it.
    componentsVehicle.clear();
    for (GameObject* g : names::objectList(vehicle)) componentsVehicle.emplace_back(g);
    addColliders();
    for (auto& g : componentsVehicle) {
        // Each matching object becomes a hidden trigger box, but only the last one in the list is
        // remembered as the entry point.
        if (!names::startsWith(names::lower(g->name()), "enterexitpoint")) continue;
        parts->enterExitPoint = g;
        addBox(*g)->setTrigger(true);
        hideMesh(*g);
    }
    // The engine's own camera and entry points are turned off because ajustarFisica and enterExit
    // supply the game's.
    setup->addCamera = false;
    setup->addEnterExitPoints = false;
    setup->wheels = wheelsFound();
    // Runs once the colliders and the wheel list are in place, and before ajustarFisica, which
    // looks for the vehicle and wheel controllers on the truck.
    setup->run();
    ajustarFisica(vehicle);
}

void ConfigureMod::findWheels(GameObject& vehicle, VehicleParts& parts) {
    const std::pair<const char*, Ref<GameObject>*> wheels[] = {{"FL", &FL},   {"FR", &FR},   {"FL1", &FL1},
                                                                {"FR1", &FR1}, {"RL", &RL},   {"RR", &RR},
                                                                {"RL1", &RL1}, {"RR1", &RR1}};
    // Every field is overwritten, also with null when the name is not found, so no wheel of an
    // earlier vehicle lingers.
    for (const auto& [name, field] : wheels) *field = FindDeepChild(vehicle, name);
    // A missing main wheel is not reported here: the parts simply stay without wheels, and
    // ajustarFisica throws later.
    if (!FL || !FR || !RL || !RR) return;
    parts.FL = FL;
    parts.FR = FR;
    parts.RL = RL;
    parts.RR = RR;
    // In the parts an extra axle counts only as a pair, so a lone "FL1" is left out here although
    // wheelsFound still includes it.
    if (FL1 && FR1) {
        parts.FL1 = FL1;
        parts.FR1 = FR1;
    }
    if (RL1 && RR1) {
        parts.RL1 = RL1;
        parts.RR1 = RR1;
    }
}

void ConfigureMod::addColliders() {
    for (auto& g : componentsVehicle) {
        if (!names::startsWith(names::lower(g->name()), "collider")) continue;
        // The box takes its size from the mesh, after which the mesh has done its work and is
        // hidden.
        addBox(*g);
        g->setTag("Vehicle");
        hideMesh(*g);
    }
}

// Each optional wheel counts by itself here: a lone "FL1" is still a wheel of the set-up.
std::vector<Ref<GameObject>> ConfigureMod::wheelsFound() const {
    std::vector<Ref<GameObject>> out;
    for (const Ref<GameObject>* w : {&FL, &FR, &FL1, &FR1, &RL, &RR, &RL1, &RR1}) {
        if (*w) out.push_back(*w);
    }
    return out;
}

// Runs the game's part of the configuration. Roles come first, since most later steps read the
// parts, and components come before the steps that look them up again by type.
void ConfigureMod::ajustarFisica(GameObject& truck) {
    auto* parts = truck.getComponent<VehicleParts>();
    // The pivot starts at the truck's own position and rotation and moves with it as its child.
    GameObject* pivot = scene().createObject("pivot", &truck);
    pivot->transform().setPositionAndRotation(truck.transform().position(), truck.transform().rotation());
    parts->pivotThirdCam = pivot;
    applyChain(*parts);
    attachComponents(truck);
    // Set before linkComponents calls pegarScripts on the same component.
    if (auto* data = truck.getComponent<Data>()) data->clothesFileName = clothesFileName;
    auto* vh = truck.getComponent<engine::VehicleController>();
    std::vector<engine::WheelController*> wheels;
    for (auto* w : truck.getComponentsInChildren<engine::WheelController>()) {
        if (w->active()) wheels.push_back(w);
    }
    // Only the four main wheels are required. The exception leaves the colliders and components
    // added so far on the truck, and modConfigurado is not set.
    if (!FL || !FR || !RL || !RR) throw MissingWheelError(missingWheels(truck));
    giveWheels(truck);
    if (vh) writeVehicleValues(*vh);
    // Applies to the wheels that were active when collected above; inactive ones keep their own
    // force.
    for (auto* w : wheels) w->setSpringMaxForce(kSpringMaxForce);
    rigSteeringWheel(*parts, truck, vh);
    paint(*parts, truck);
    enterExit(*parts, truck);
    hitchOrCargo(*parts, truck, vh);
    ConfigurarLuzes(vh, truck, truck.getComponent<FaroisLensFlare>());
    linkComponents(truck, vh);
    if (vh) inicializarCaminhao(*vh);
    configurarPortas();
    // Set last, so it is true only when every step before it has finished.
    modConfigurado = true;
}

void ConfigureMod::applyChain(VehicleParts& parts) {
    for (auto& g : componentsVehicle) {
        if (g) chainRole(parts, *g);
    }
}

// Lists the absent wheels in a fixed order, with a comma before each but the first: without FR and
// RL the message ends in "FR, RL". It is meant to be called when at least one is missing.
std::string ConfigureMod::missingWheels(const GameObject& truck) const {
    std::string missing;
    for (const auto& [name, wheel] : {std::pair{"FL", &FL}, {"FR", &FR}, {"RL", &RL}, {"RR", &RR}}) {
        if (!*wheel) missing += missing.empty() ? name : std::string(", ") + name;
    }
    return "o caminhão \"" + truck.name() + "\" não tem as rodas obrigatórias " + missing;
}

// The main wheel is always the first entry of its list, and a second axle is added only when both
// of its wheels exist. The left and right lists therefore have equal length, and index i names the
// same axle in both.
void ConfigureMod::giveWheels(GameObject& truck) {
    auto* rodas = truck.getComponent<Rodas>();
    if (!rodas) return;
    rodas->WheelFrontFL = {FL};
    rodas->WheelFrontFR = {FR};
    if (FL1 && FR1) {
        rodas->WheelFrontFL.push_back(FL1);
        rodas->WheelFrontFR.push_back(FR1);
    }
    rodas->WheelBackRL = {RL};
    rodas->WheelBackRR = {RR};
    if (RL1 && RR1) {
        rodas->WheelBackRL.push_back(RL1);
        rodas->WheelBackRR.push_back(RR1);
    }
}

// Degrees, seconds and the sound components' own scales.
void ConfigureMod::writeVehicleValues(engine::VehicleController& vh) const {
    // Written after the engine's set-up has run, so these values replace whatever it put there.
    vh.steering().setMaxSteerAngle(45);
    vh.steering().setSpeedLimit(40);
    vh.combustionEngine().setStarterDuration(5);
    vh.combustionEngine().startOnThrottle = false;
    vh.input().setAutoSetup(true);
    vh.input().swapInReverse = false;
    auto& running = vh.sound().engineRunning;
    running.baseVolume = 0.5f;
    running.volumeRange = 0.5f;
    running.maxDistortion = 0;
    running.pitchRange = 1.2f;
    running.pitchOffset = 0;
    running.smoothing = 0;
    vh.sound().engineStartStop.baseVolume = 0.2f;
    vh.sound().engineStartStop.pitch = 1;
    vh.sound().engineFan.baseVolume = 0.05f;
    vh.sound().engineFan.basePitch = 1;
    vh.sound().engineFan.pitchRange = 0.5f;
    vh.sound().horn.baseVolume = 1;
    // Only a truck with all eight wheels steers its second wheel group, at 0.8; with six wheels,
    // or seven, the coefficient is 0. The size test guards the index for a vehicle with fewer than
    // two groups.
    const bool eight = FL && FR && FL1 && FR1 && RL && RR && RL1 && RR1;
    if (vh.wheelGroups().size() > 1) vh.wheelGroups()[1].steerCoefficient = eight ? 0.8f : 0;
}

// The pivot takes the wheel's world pose, so the wheel's local pose under it is the identity and the layer's
// turn (a local rotation) is about the wheel's own column.
void ConfigureMod::rigSteeringWheel(VehicleParts& parts, GameObject& truck, engine::VehicleController* vh) const {
    GameObject* wheel = parts.volante.get();
    if (!wheel) return;
    GameObject* pivot = truck.scene().createObject("pivotvolante", &truck);
    pivot->transform().setPositionAndRotation(wheel->transform().position(), wheel->transform().rotation());
    wheel->setParent(pivot, true);
    if (vh) vh->steering().steeringWheel = wheel;
    // The pivot goes under the cab only after it holds the steering wheel, so the two move with
    // the cab together. Passing true keeps the world pose through the change of parent.
    if (parts.cabine) pivot->setParent(parts.cabine.get(), true);
    if (vh) vh->steering().setSteeringWheelRatio(kSteeringWheelRatio);
}

void ConfigureMod::paint(VehicleParts& parts, GameObject& truck) {
    // The colour component is added whenever the cube exists, even if no material was found to
    // copy. When there is one, this object and the component hold the same copy, so a change
    // through either shows on the truck.
    if (GameObject* cube = parts.cubeChassi.get()) {
        auto* color = truck.addComponent<TruckColor>();
        if (auto copy = paintFromCube(truck, *cube, bodyMatch)) color->Chassis = cor = copy;
    }
    if (GameObject* cube = parts.cubeVidro.get()) {
        auto* color = truck.addComponent<VidroColor>();
        if (auto copy = paintFromCube(truck, *cube, glassMatch)) color->Vidro = vidro = copy;
    }
}

void ConfigureMod::enterExit(VehicleParts& parts, GameObject& truck) {
    GameObject* point = parts.enterExitPoint.get();
    if (!point) return;
    point->setTag("EnterExitPoint");
    auto* trigger = point->addComponent<TriggerEnterCar>();
    // The first front left door in list order becomes the entry door. Without one, the trigger is
    // still set up but gets no door.
    for (auto& g : componentsVehicle) {
        if (g && names::startsWith(names::lower(g->name()), "portaesquerdafrente")) {
            trigger->porta = g;
            break;
        }
    }
    trigger->pivotBanco = parts.pivotAssento;
    trigger->objPai = &truck;
    trigger->EnterExitCube = point;
}

// A truck either tows or carries. With an attachment point it gets the trailer hitch and returns
// early; otherwise the cargo part runs.
void ConfigureMod::hitchOrCargo(VehicleParts& parts, GameObject& truck, engine::VehicleController* vh) {
    if (GameObject* point = parts.attachmentPoint.get()) {
        auto* hitch = point->addComponent<ConectarTrailer>();
        DesativarRender(truck, "attachmentpoint", false);
        auto* sphere = point->getComponent<engine::SphereCollider>();
        // A sphere that came with the model is reused, and its radius and trigger setting are
        // overwritten.
        if (!sphere) sphere = point->addComponent<engine::SphereCollider>();
        sphere->setRadius(0.4f);
        sphere->setTrigger(true);
        hitch->caminhao = vh;
        hitch->attachmentPoinTruck = point;
        if (vh) HitchModuleTexts::watch(*vh);
        return;
    }
    auto* cargas = truck.getComponent<CargasFind>();
    auto* pasta = truck.getComponent<PastaRefMod>();
    const std::string folder = pasta ? pasta->localPasta : std::string();
    // Cargo is searched for only when a mod folder is known, and the component is created on
    // demand for that. A truck that already has CargasFind but no folder still goes on to
    // cargasJogo.
    if (!folder.empty()) {
        if (!cargas) cargas = truck.addComponent<CargasFind>();
        cargas->procurarCargas(folder);
    }
    if (cargas) cargas->cargasJogo();
}

// Walks the truck twice, first for signal, reverse and brake lamps, then for headlights. A name
// such as "SetaDireita1" goes to the right blinkers; a "seta" with neither side in its name gets
// no light.
void ConfigureMod::ConfigurarLuzes(engine::VehicleController* vh, GameObject& truck, FaroisLensFlare* faroisLens) {
    auto* luzes = truck.getComponent<engine::LightsManager>();
    // Taken afresh from the truck, so it also covers objects added since componentsVehicle was
    // made, but not the flares created in the second loop.
    const auto list = names::objectList(truck);
    for (GameObject* g : list) {
        const std::string n = names::lower(g->name());
        if (names::startsWith(n, "seta")) {
            if (names::contains(n, "direita")) {
                CriarPointLight(g, kAmber, 0.15f, 0.5f, luzes, engine::LightGroup::RightBlinkers);
            } else if (names::contains(n, "esquerda")) {
                CriarPointLight(g, kAmber, 0.15f, 0.5f, luzes, engine::LightGroup::LeftBlinkers);
            }
        } else if (names::startsWith(n, "luzre")) {
            CriarPointLight(g, engine::Color(1, 1, 1, 1), 0.12f, 0.5f, luzes, engine::LightGroup::Reverse);
        } else if (names::startsWith(n, "luzfreio")) {
            // One record in both groups: the lamp lights when braking and with the tail lights.
            auto record = CriarPointLight(g, engine::Color(1, 0, 0, 1), 0.12f, 0.5f, luzes, engine::LightGroup::Brake);
            // A record comes back only when `luzes` exists, so this test also covers the pointer
            // used here.
            if (record) luzes->add(engine::LightGroup::Tail, record);
        }
    }
    for (GameObject* g : list) {
        if (names::startsWith(names::lower(g->name()), "farol")) CriarFarolSpot(g, vh, faroisLens, prefabLensFlareFarol.get());
    }
}

engine::LightSourcePtr ConfigureMod::CriarPointLight(GameObject* pivot, engine::Color cor, float intensidade,
                                                     float alcance, engine::LightsManager* luzes,
                                                     engine::LightGroup destino) {
    // Without a lights manager the lamp gets no light at all, unlike CriarFarolSpot, which sets up
    // the light anyway.
    if (!pivot || !luzes) return nullptr;
    engine::Light* light = lightOn(*pivot);
    light->type = engine::Light::Type::Point;
    light->color = cor;
    light->intensity = intensidade;
    light->range = alcance;
    light->shadows = engine::Light::Shadows::None;
    // Starts off; the record added to the manager's group below is what links the lamp to its
    // switch.
    light->setEnabled(false);
    auto record = std::make_shared<engine::LightSource>(engine::LightSource{light});
    luzes->add(destino, record);
    return record;
}

// Sets up one headlight and enters it in two places: the manager's low beam group and the list of
// FaroisLensFlare. Both entries are made only if the light is not there yet, so repeating the call
// does not double them.
void ConfigureMod::CriarFarolSpot(GameObject* t, engine::VehicleController* vh, FaroisLensFlare* faroisLens,
                                  GameObject* prefab) {
    if (!t) return;
    engine::Light* light = lightOn(*t);
    light->type = engine::Light::Type::Spot;
    light->innerSpotAngle = 97.9f;
    light->spotAngle = 116;
    light->color = engine::Color(1, 1, 0.945f, 1);
    light->intensity = 19.4f;
    light->range = 40;
    light->bounceIntensity = 0;
    light->shadows = engine::Light::Shadows::None;
    light->renderingLayerMask = 1;
    light->cullingMask = 0xffffffffu;
    light->setEnabled(false);
    auto* luzes = vh ? vh->getComponent<engine::LightsManager>() : nullptr;
    if (luzes && !luzes->holds(engine::LightGroup::LowBeam, light)) {
        luzes->add(engine::LightGroup::LowBeam, std::make_shared<engine::LightSource>(engine::LightSource{light}));
    }
    if (!faroisLens) return;
    bool listed = false;
    for (auto& l : faroisLens->lightFarol) listed = listed || l.get() == light;
    if (!listed) faroisLens->lightFarol.emplace_back(light);
    // A child called "LensFlare" marks a lamp that already has its flare. The new flare must
    // therefore be given exactly that name.
    if (!prefab || t->find("LensFlare")) return;
    GameObject* flare = t->scene().instantiate(*prefab, {t->transform().position(), t->transform().rotation()}, t);
    flare->setName("LensFlare");
    flare->setActive(false);
    faroisLens->faroisFrontais.emplace_back(flare);
}

void ConfigureMod::configurarPortas() {
    // The parts are looked up on the object this component sits on; with none there, no door is
    // set up.
    auto* parts = getComponent<VehicleParts>();
    if (!parts) return;
    auto give = [](const Ref<GameObject>& door, engine::Vec3 rotation) {
        if (door) door->addComponent<sistemaPortas>()->rotacAberto = rotation;
    };
    // Left and right doors get opposite angles about y, 50 and -50, so they swing as mirror
    // images.
    for (auto& d : parts->portasEsquerdas) give(d, sideDoorRotation(names::lower(d->name()), 50));
    for (auto& d : parts->portasDireitas) give(d, sideDoorRotation(names::lower(d->name()), -50));
    for (auto& d : parts->portaMala) give(d, bootRotation(names::lower(d->name())));
}

GameObject* ConfigureMod::FindDeepChild(GameObject& parent, std::string_view name) {
    return names::findExact(parent, name);
}

// Returns the renderer it changed, or null when the object or its renderer is missing.
engine::MeshRenderer* ConfigureMod::DesativarRender(GameObject& parent, std::string_view name, bool active) {
    GameObject* g = FindDeepChild(parent, name);
    auto* renderer = g ? g->getComponent<engine::MeshRenderer>() : nullptr;
    if (renderer) renderer->setEnabled(active);
    return renderer;
}

// Works like DesativarRender but on the mesh collider, where the flag sets whether it is a
// trigger.
engine::MeshCollider* ConfigureMod::DesativarMeshCollider(GameObject& parent, std::string_view name, bool trigger) {
    GameObject* g = FindDeepChild(parent, name);
    auto* collider = g ? g->getComponent<engine::MeshCollider>() : nullptr;
    if (collider) collider->setTrigger(trigger);
    return collider;
}

// rpm, kilowatts, kg*m^2 and seconds.
void ConfigureMod::aplicarPerformancePadrao(engine::VehicleController& vh) {
    auto& motor = vh.combustionEngine();
    motor.setLimiterRpm(2200);
    motor.setIdleRpm(600);
    motor.setMaxPowerKw(380);
    motor.setInertia(0.85f);
    // Replaces the 5 seconds written by writeVehicleValues when it is called after that.
    motor.setStarterDuration(2);
    motor.startOnThrottle = false;
    // Comes last, so the peaks are worked out from the values set above.
    motor.recomputePeaks();
}

}  // namespace game
