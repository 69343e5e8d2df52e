/*
 * Fetches a model from the engine's content library, loading it only when it isn't there yet, and
 * builds it into the scene.
 */
#include "apps/game/testscenes/ContentModel.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

GameObject* loadContentModel(Scene& scene, const char* name, Vec3 at, const char* sceneName) {
    auto* library = scene.engine().service<ContentLibrary>();
    // Without a library service the result is null too, but nothing is logged.
    if (!library) return nullptr;
    if (!library->model(name)) library->load({name}, {});
    // Looked up again, because this is how a failed load shows.
    const ModelData* model = library->model(name);
    if (!model) {
        Log::error("The ", sceneName, " scene has no ", name, ": the content folder lacks it");
        return nullptr;
    }
    GameObject* root = ModelBuilder::build(scene, *model, name);
    root->transform().setPosition(at);
    return root;
}
