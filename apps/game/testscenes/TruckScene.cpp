#include "apps/game/testscenes/TruckScene.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

namespace {

// The truck goes through the same FBX writer and reader as game content, in a folder of its own that is gone
// again once the model is built. It is read at once rather than through the asynchronous loader, so the
// screenshot after a given number of frames always shows it.
GameObject* loadGeneratedTruck(Scene& scene) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // mkdtemp: a new private folder, never one someone else prepared under a guessable name.
    std::string pattern = (fs::temp_directory_path(ec) / "truckgame-truck-scene-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        Log::error("The truck scene has no truck: no temporary folder");
        return nullptr;
    }
    const fs::path folder = pattern, file = folder / "Truck.fbx";
    std::string error;
    GameObject* root = nullptr;
    if (fbxgen::writeModel(fbxgen::truckModel(), file, &error)) {
        ModelParseResult parsed = parseModelFile(file.string());
        if (parsed.ok)
            root = ModelBuilder::build(scene, parsed.data, "Truck");
        else
            error = parsed.error;
    }
    fs::remove_all(folder, ec);
    if (!root) Log::error("The truck scene has no truck: ", error);
    return root;
}

}  // namespace

void buildTruckScene(Scene& scene) {
    if (GameObject* truck = loadGeneratedTruck(scene))
        // Volumes the game uses for physics and for getting in, never drawn in play.
        for (const char* volume : {"Collider", "EnterExitPoint"})
            if (GameObject* g = truck->find(volume)) g->setActive(false);

    GameObject* camObject = scene.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = kTruckSceneFieldOfView;
    camObject->transform().setPosition(kTruckSceneCameraPosition);
    camObject->transform().lookAt(kTruckSceneLookAt);

    GameObject* sunObject = scene.createObject("Sun");
    sunObject->transform().setEulerAngles({40, 150, 0});
    auto* sun = sunObject->addComponent<Light>();
    sun->type = Light::Type::Directional;
    sun->intensity = 1.2f;

    RenderSettings& settings = RenderSettings::of(scene.engine());
    settings.skyColor = kTruckSceneSky;
    settings.ambientColor = {0.15f, 0.15f, 0.15f, 1};
}
