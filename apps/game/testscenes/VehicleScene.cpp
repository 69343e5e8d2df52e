#include "apps/game/testscenes/VehicleScene.h"

#include <string>
#include <vector>

#include "apps/game/testscenes/ContentModel.h"
#include "apps/game/testscenes/SceneLighting.h"
#include "apps/game/testscenes/VehicleControls.h"
#include "apps/game/testscenes/VehicleTestDrive.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/audio/AudioLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/LightsManager.h"
#include "engine/vehicle/VehicleDevices.h"
#include "engine/vehicle/VehicleSetup.h"

using namespace engine;

namespace {

constexpr const char* kGround = "VehicleTestGround";
constexpr const char* kTractor = "TractorEightWheels";
constexpr const char* kTrailer = "CarretaPadrao";
const char* const kTractorWheels[] = {"FL", "FR", "FL1", "FR1", "RL", "RR", "RL1", "RR1"};
const char* const kTrailerWheels[] = {"FL", "FR", "FL1", "FR1"};
// Sounds of the content folder, made at build time; the truck's sound components play them.
const std::vector<std::string> kSounds = {"sounds/SemiTruck.wav", "sounds/EngineStart.wav", "sounds/EngineFan.wav",
                                          "sounds/Horn.wav", "sounds/ReverseBeep.wav"};
constexpr float kTrailerKingpinZ = -12;  // where the trailer's point stands, straight behind the truck
// The trailer's origin is its kingpin, this high above the ground under its wheels.
constexpr float kTrailerKingpinHeight = 1.2f;

GameObject* findDeep(GameObject& root, const std::string& name) {
    GameObject* found = nullptr;
    root.walk([&](GameObject& g) {
        if (g.name() == name) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* load(Scene& scene, const char* name, Vec3 at) { return loadContentModel(scene, name, at, "vehicle"); }

// Solid boxes on the named parts (the model's own hulls), so the set-up fits none over the whole model.
void solidParts(GameObject& root, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (GameObject* g = findDeep(root, part)) g->addComponent<BoxCollider>()->fitToMesh();
}

void hide(GameObject& root, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (GameObject* g = findDeep(root, part)) g->setActive(false);
}

template <size_t N>
std::vector<Ref<GameObject>> wheelsOf(GameObject& root, const char* const (&names)[N]) {
    std::vector<Ref<GameObject>> out;
    for (const char* n : names)
        if (GameObject* g = findDeep(root, n)) out.push_back(g);
    return out;
}

AudioClipPtr clip(Scene& scene, const std::string& file) {
    auto* library = scene.engine().service<ContentLibrary>();
    if (!library) return nullptr;
    DecodedAudio decoded = AudioLoader::loadNow(library->root() / file, {});
    if (!decoded) {
        Log::error("The vehicle scene has no ", file, ": ", decoded.error());
        return nullptr;
    }
    return *decoded;
}

// The five sounds in the order of kSounds; a file that is missing leaves its component without a source.
void loadSounds(Scene& scene, VehiclePreset& p) {
    p.soundClips = kSounds;
    VehicleSoundComponent* parts[] = {&p.sound.engineRunning, &p.sound.engineStartStop, &p.sound.engineFan,
                                      &p.sound.horn, &p.sound.reverseBeep};
    for (size_t i = 0; i < kSounds.size(); ++i)
        if (AudioClipPtr c = clip(scene, kSounds[i])) parts[i]->clips = {c};
}

struct Lamp {
    const char* part;
    std::initializer_list<LightGroup> groups;
    Color color;
    Light::Type type;
    float range;
    float out;  // metres along the model's Z to the light, in front of the lamp's face (negative: behind)
};

// A light on each lamp of the model, in its groups (a rear lamp is tail and brake lamp at once), switched off
// until the lights manager lights it.
void rigLamps(GameObject& root, std::initializer_list<Lamp> lamps) {
    auto* lights = root.getComponent<LightsManager>();
    if (!lights) return;
    for (const Lamp& lamp : lamps) {
        std::vector<GameObject*> parts;
        root.walk([&](GameObject& g) {
            if (g.name() == lamp.part) parts.push_back(&g);
            return true;
        });
        for (GameObject* part : parts) {
            GameObject* at = root.scene().createObject(std::string(lamp.part) + "Light", part);
            at->transform().setLocalPosition({0, 0, lamp.out});
            auto* l = at->addComponent<Light>();
            l->type = lamp.type;
            l->color = lamp.color;
            l->range = lamp.range;
            l->intensity = lamp.type == Light::Type::Spot ? 3.0f : 2.5f;
            l->spotAngle = 50;
            l->setEnabled(false);
            auto record = std::make_shared<LightSource>(LightSource{l});
            for (LightGroup group : lamp.groups) lights->add(group, record);
        }
    }
}

const Color kWhite{1, 0.95f, 0.85f}, kAmber{1, 0.55f, 0.05f}, kRed{1, 0.05f, 0.02f};
using G = LightGroup;
constexpr Light::Type kPoint = Light::Type::Point;

VehicleController* setUp(GameObject& root, const VehiclePreset& preset, std::vector<Ref<GameObject>> wheels,
                         bool camera) {
    auto* setup = root.addComponent<VehicleSetup>();
    setup->preset = preset;
    setup->wheels = std::move(wheels);
    setup->addCamera = camera;
    setup->addEnterExitPoints = false;
    return setup->run();
}

// The steering wheel turns about its own column: a pivot takes its pose, as rigging does.
void steeringWheel(GameObject& truck, VehicleController& vc) {
    GameObject* wheel = findDeep(truck, "Volante");
    if (!wheel) return;
    GameObject* pivot = truck.scene().createObject("PivotVolante", wheel->parent());
    pivot->transform().setPositionAndRotation(wheel->transform().position(), wheel->transform().rotation());
    wheel->setParent(pivot);
    vc.steering().steeringWheel = wheel;
    vc.steering().setSteeringWheelRatio(-5);
}

VehicleController* tractor(Scene& scene) {
    GameObject* truck = load(scene, kTractor, {0, 0.02f, 0});
    if (!truck) return nullptr;
    hide(*truck, {"Collider", "EnterExitPoint"});
    solidParts(*truck, {"Chassi", "Lataria"});
    VehiclePreset p = VehiclePreset::heavyTruck();
    p.engine.maxPowerKw = 80;  // what the game writes on every load
    p.engine.startOnThrottle = false;
    p.steering.maxSteerAngle = 45;
    p.steering.steerSpeedLimit = 40;
    loadSounds(scene, p);
    // Inside the game's sway range, soft enough that the tandem axles keep the ground over the bump.
    p.wheels.springMaxForce = 40000;
    VehicleController* vc = setUp(*truck, p, wheelsOf(*truck, kTractorWheels), true);
    // The scripted drive has the truck first; it takes the devices when the drive is over.
    vc->input().setAutoSetup(false);
    rigLamps(*truck, {{"FarolEsquerdo", {G::LowBeam}, kWhite, Light::Type::Spot, 40, 0.1f},
                      {"FarolDireito", {G::LowBeam}, kWhite, Light::Type::Spot, 40, 0.1f},
                      {"SetaEsquerda", {G::LeftBlinkers}, kAmber, kPoint, 4, 0.4f},
                      {"SetaDireita", {G::RightBlinkers}, kAmber, kPoint, 4, 0.4f},
                      {"LuzFreioEsquerda", {G::Brake, G::Tail}, kRed, kPoint, 4, -0.4f},
                      {"LuzFreioDireita", {G::Brake, G::Tail}, kRed, kPoint, 4, -0.4f},
                      {"LuzRe", {G::Reverse}, kWhite, kPoint, 5, -0.4f}});
    if (GameObject* fifth = findDeep(*truck, "AttachmentPoint")) vc->modules().hitch->attachmentPoint = fifth;
    steeringWheel(*truck, *vc);
    // Far enough back to see the trailer behind the truck too.
    if (GameObject* cam = scene.find(VehicleSetup::kCameraName))
        if (auto* follow = cam->getComponent<FollowCamera>()) {
            follow->distance = 30;
            follow->height = 10;
        }
    return vc;
}

VehicleController* semiTrailer(Scene& scene, std::vector<Ref<WheelController>>& legs) {
    GameObject* trailer = load(scene, kTrailer, {0, 0.02f + kTrailerKingpinHeight, kTrailerKingpinZ});
    if (!trailer) return nullptr;
    hide(*trailer, {"Collider"});
    solidParts(*trailer, {"Carroceria"});
    // Landing legs ahead of the axles, as tall as the wheels (the preset's radius), standing the trailer level
    // with its kingpin at the tractor's fifth-wheel height.
    std::vector<Ref<GameObject>> wheels = wheelsOf(*trailer, kTrailerWheels);
    std::vector<std::string> legNames = {"LandingLegL", "LandingLegR"};
    for (size_t i = 0; i < legNames.size(); ++i) {
        GameObject* leg = scene.createObject(legNames[i], trailer);
        leg->transform().setLocalPosition({i == 0 ? -0.9f : 0.9f, 0.5f - kTrailerKingpinHeight, -1.5f});
        wheels.push_back(leg);
    }
    VehiclePreset p = VehiclePreset::semiTrailer();
    p.centerOfMass = {0, 1.2f, 0};
    // Soft enough for the tandem axles to share the load with the nose raised on the legs.
    p.wheels.springMaxForce = 50000;
    VehicleController* vc = setUp(*trailer, p, wheels, false);
    rigLamps(*trailer, {{"SetaEsquerda", {G::LeftBlinkers}, kAmber, kPoint, 4, -0.4f},
                        {"SetaDireita", {G::RightBlinkers}, kAmber, kPoint, 4, -0.4f},
                        {"LuzFreioTraseira", {G::Brake, G::Tail}, kRed, kPoint, 5, -0.4f},
                        {"LuzRe", {G::Reverse}, kWhite, kPoint, 5, -0.4f}});
    if (GameObject* kingpin = findDeep(*trailer, "AttachmentPoint")) vc->modules().trailer->attachmentPoint = kingpin;
    for (const std::string& n : legNames)
        if (GameObject* g = trailer->find(n + VehicleSetup::kWheelControllerSuffix))
            legs.push_back(g->getComponent<WheelController>());
    return vc;
}

}  // namespace

void buildVehicleScene(Scene& scene) {
    if (GameObject* ground = load(scene, kGround, {}))
        ground->walk([](GameObject& g) {
            if (g.getComponent<MeshFilter>()) g.addComponent<MeshCollider>();
            return true;
        });
    std::vector<Ref<WheelController>> legs;
    VehicleController* truck = tractor(scene);
    VehicleController* trailer = semiTrailer(scene, legs);
    // The keyboard, a gamepad and the on-screen controls; this scene also hitches with T or the pad's X.
    auto* devices = scene.createObject("VehicleDevices")->addComponent<VehicleDevices>();
    devices->map.bindings.push_back({VehicleAction::AttachDetach, {Key::T}, {2}});
    buildVehicleControls(scene);
    GameObject* driver = scene.createObject("VehicleTestDrive");
    auto* drive = driver->addComponent<VehicleTestDrive>();
    drive->truck = truck;
    drive->trailer = trailer;
    drive->landingLegs = legs;

    lightTestScene(scene, {0.35f, 0.55f, 0.85f, 1}, 0.2f);
}
