#include "apps/game/testscenes/TruckScene.h"

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr const char* kTruckSceneModel = "CaminhaoPadrao";

// The game's built-in truck, from the content folder the game read at start through the same model parser as
// game content. It is built at once rather than through the asynchronous loader, so the screenshot after a given
// number of frames always shows it.
GameObject* loadBuiltInTruck(Scene& scene) {
    auto* library = scene.engine().service<ContentLibrary>();
    const ModelData* model = library ? library->model(kTruckSceneModel) : nullptr;
    if (!model) {
        Log::error("The truck scene has no truck: the content folder has no ", kTruckSceneModel);
        return nullptr;
    }
    return ModelBuilder::build(scene, *model, "Truck");
}

}  // namespace

void buildTruckScene(Scene& scene) {
    if (GameObject* truck = loadBuiltInTruck(scene))
        // Volumes the game uses for physics and for getting in, never drawn in play.
        for (const char* volume : {"Collider", "EnterExitPoint"})
            if (GameObject* g = truck->find(volume)) g->setActive(false);

    GameObject* camObject = scene.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = kTruckSceneFieldOfView;
    camObject->transform().setPosition(kTruckSceneCameraPosition);
    camObject->transform().lookAt(kTruckSceneLookAt);

    lightTestScene(scene, kTruckSceneSky, 0.15f);
}
