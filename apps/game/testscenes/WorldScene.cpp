/*
 * Builds the game's world and stands one rigged truck at its spawn point, with a camera and
 * lighting to view it. Truck and camera both take their pose from the spawn point, so moving or
 * turning it moves the whole view.
 */
#include "apps/game/testscenes/WorldScene.h"

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehiclePreset.h"
#include "game/trucks/ConfigureMod.h"
#include "game/presentation/scene_world.h"

using namespace engine;

namespace {
// Both the model's name in the content library and the name of the object built from it.
constexpr const char* kTruck = "CaminhaoPadrao";
// Metres in the spawn point's axes: the camera stands behind and above the truck's left.
constexpr Vec3 kCameraBehind{-5, 6, -17};
// With the spawn point unturned at the origin, the camera at (-5, 6, -17) looks at (0, 1.5, 4), a
// little past the truck's origin.
constexpr Vec3 kLookAhead{0, 1.5f, 4};
}  // namespace

void buildWorldScene(Scene& scene) {
    game::WorldScene world = game::buildWorldScene(scene);
    GameObject* spawn = world.shared.worldSpawn;
    // Nothing below can be placed without the spawn point, so the scene is left without truck,
    // camera or test lighting.
    if (!spawn) {
        Log::error("The world scene has no world spawn point: the content folder lacks the district layout");
        return;
    }
    auto* library = scene.engine().service<ContentLibrary>();
    // A missing library or model skips the truck alone; the camera and lights still follow.
    if (const ModelData* model = library ? library->model(kTruck) : nullptr) {
        GameObject* truck = ModelBuilder::build(scene, *model, kTruck);
        truck->transform().setPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
        // Rigged as the dealership rigs its copies (wheels, set-up, lights, doors), with the heavy-truck preset.
        auto* configure = truck->addComponent<game::ConfigureMod>();
        // The preset is set before the rigging call, so that it is in place when the parts are
        // added.
        configure->vhSetup = VehiclePreset::heavyTruck();
        configure->addScriptInVehicle(*truck);
    }
    GameObject* camObject = scene.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 1500;
    const Transform& at = spawn->transform();
    camObject->transform().setPosition(at.position() + at.rotation() * kCameraBehind);
    camObject->transform().lookAt(at.position() + at.rotation() * kLookAhead);
    lightTestScene(scene, {0.55f, 0.72f, 0.92f, 1}, 0.35f);
}
