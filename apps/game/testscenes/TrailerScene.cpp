/*
 * Places a trailer and a tractor so that they can be coupled at once, and hands both to a scripted
 * drive. The trailer is loaded and rigged first, then the tractor gets its hull colliders, vehicle
 * set-up and hitch. The drive receives the vehicle, the trailer, the fifth wheel, the coupling
 * button and the camera as references. Content that fails to load leaves its references empty, and
 * the rest of the scene is still built.
 */
#include "apps/game/testscenes/TrailerScene.h"

#include <string>
#include <vector>

#include "apps/game/testscenes/ContentModel.h"
#include "apps/game/testscenes/SceneLighting.h"
#include "apps/game/testscenes/TrailerSceneDrive.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleSetup.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/ConfigureTrailer.h"
#include "game/freight/HitchModuleTexts.h"

using namespace engine;

namespace {

constexpr const char* kGround = "VehicleTestGround";
constexpr const char* kTractor = "CaminhaoPadrao";
constexpr const char* kTrailer = "CarretaPadrao";
constexpr float kKingpinHeight = 1.2f;  // the built-in tractors' fifth wheel above the ground
constexpr float kKingpinZ = -60;
constexpr float kFifthWheelZ = -2.4f;   // on the tractor, behind its origin

GameObject* load(Scene& scene, const char* name, Vec3 at) { return loadContentModel(scene, name, at, "trailer"); }

struct Tractor {
    VehicleController* vc = nullptr;
    GameObject* fifthWheel = nullptr;
};

Tractor tractor(Scene& scene) {
    Tractor t;
    // Solved backwards from the kingpin: -60 + 0.1 + 2.4 puts the origin at z = -57.5, and the
    // fifth wheel, 2.4 behind it, at -59.9. That is 0.1 ahead of the kingpin, inside the trigger
    // sphere of radius 0.4 added below.
    GameObject* truck = load(scene, kTractor, {0, 0.02f, kKingpinZ + 0.1f - kFifthWheelZ});
    if (!truck) return t;
    // Not rigged by the truck rigging here: its own volumes stay out, the hulls carry it.
    for (const char* volume : {"Collider", "EnterExitPoint"})
        if (GameObject* g = truck->find(volume)) g->setActive(false);
    for (const char* hull : {"Chassi", "Cabine"})
        if (GameObject* g = truck->find(hull)) g->walk([](GameObject& part) {
                // The colliders have to be on the hulls before the set-up runs, or it would fit
                // one over the whole model.
                if (part.getComponent<MeshFilter>()) part.addComponent<BoxCollider>();
                return true;
            });
    auto* setup = truck->addComponent<VehicleSetup>();
    setup->preset = VehiclePreset::heavyTruck();
    // The scripted drive starts the engine as a step of its own, before it opens the throttle.
    setup->preset.engine.startOnThrottle = false;
    for (const char* w : {"FL", "FR", "RL", "RR"})
        if (GameObject* g = truck->find(w)) setup->wheels.emplace_back(g);
    setup->addEnterExitPoints = false;
    setup->addCamera = false;
    t.vc = setup->run();
    t.vc->input().setAutoSetup(false);
    game::HitchModuleTexts::watch(*t.vc);
    t.fifthWheel = truck->find("AttachmentPoint");
    // Without the attachment point the vehicle is still returned, but with no hitch and no
    // coupling button.
    if (!t.fifthWheel) return t;
    auto* sphere = t.fifthWheel->addComponent<SphereCollider>();
    sphere->setRadius(0.4f);
    sphere->setTrigger(true);
    auto* hitch = t.fifthWheel->addComponent<game::ConectarTrailer>();
    hitch->caminhao = t.vc;
    hitch->attachmentPoinTruck = t.fifthWheel;
    GameObject* button = scene.createObject("engate");
    hitch->engate = button->addComponent<Button>();
    button->setActive(false);
    return t;
}

}  // namespace

void buildTrailerScene(Scene& scene) {
    if (GameObject* ground = load(scene, kGround, {}))
        ground->walk([](GameObject& g) {
            if (g.getComponent<MeshFilter>()) g.addComponent<MeshCollider>();
            return true;
        });
    GameObject* trailer = load(scene, kTrailer, {0, kKingpinHeight + 0.02f, kKingpinZ});
    if (trailer) {
        auto* rigging = trailer->addComponent<game::ConfigureTrailer>();
        // The preset is assigned before the call that rigs the trailer with it.
        rigging->vhSetup = VehiclePreset::semiTrailer();
        rigging->addScriptInTrailer(*trailer);
    }
    Tractor t = tractor(scene);
    auto* drive = scene.createObject("TrailerSceneDrive")->addComponent<TrailerSceneDrive>();
    drive->truck = t.vc;
    drive->trailer = trailer;
    drive->fifthWheel = t.fifthWheel;
    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    drive->camera = cam;
    // Whenever tractor() returns a fifth wheel it has already added the ConectarTrailer to it, so
    // the component is there to read.
    if (t.fifthWheel) drive->engate = t.fifthWheel->getComponent<game::ConectarTrailer>()->engate;
    lightTestScene(scene, {0.35f, 0.55f, 0.85f, 1}, 0.2f);
}
