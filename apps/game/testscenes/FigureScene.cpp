/*
 * Loads the stock figure, lets it walk through a two-state animator controller, and sets up a
 * camera and lights to show it. The camera and lights are made even when the figure or its clips
 * are missing, so the scene still opens. loadStockFigure stands apart from the rest and can put
 * the same figure in any scene under a chosen name.
 */
#include "apps/game/testscenes/FigureScene.h"

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr const char* kFigureModel = "Figure";

// "Walk" while "walking" holds (from the start), "Idle" otherwise, a fifth of a second between them.
std::shared_ptr<AnimatorController> walkingController(const AnimationClipSet& clips) {
    auto c = std::make_shared<AnimatorController>();
    // The returned indices are what defaultState and the transitions refer to, so the states have
    // to be added first.
    int idle = c->addState("Idle", clips.find("Idle"));
    int walk = c->addState("Walk", clips.find("Walk"));
    c->defaultState = walk;
    // Starts true to agree with the default state. With false, the first transition would at once
    // fade to "Idle" over 0.2 s.
    c->addBool("walking", true);
    c->addTransition(walk, idle, 0.2f).whenBool("walking", false);
    c->addTransition(idle, walk, 0.2f).whenBool("walking", true);
    return c;
}

}  // namespace

// `name` is given to the built object only; the model is the same for every caller. The result is
// null when there is no library or no such model.
GameObject* loadStockFigure(Scene& scene, const std::string& name) {
    auto* library = scene.engine().service<ContentLibrary>();
    if (!library) return nullptr;
    // Later calls find the model in the library and skip the load.
    if (!library->model(kFigureModel)) library->load({kFigureModel}, {});
    const ModelData* model = library->model(kFigureModel);
    if (!model) {
        Log::error("No stock figure: the content folder lacks ", kFigureModel);
        return nullptr;
    }
    return ModelBuilder::build(scene, *model, name);
}

void buildFigureScene(Scene& scene) {
    if (GameObject* figure = loadStockFigure(scene, kFigureModel)) {
        // The clips come with the built model. Without them no Animator is added and the figure
        // stays unanimated.
        if (auto* clips = figure->getComponent<AnimationClipSet>())
            figure->addComponent<Animator>()->controller = walkingController(*clips);
        else
            Log::error("The figure in the content folder has no clips");
    }

    GameObject* camObject = scene.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = kFigureSceneFieldOfView;
    camObject->transform().setPosition(kFigureSceneCameraPosition);
    camObject->transform().lookAt(kFigureSceneLookAt);

    // Has to come before the search for "Sun" below, which turns that light if it is found.
    lightTestScene(scene, kFigureSceneSky, 0.3f);
    // From above the camera's shoulder, so the side the camera sees is lit.
    if (GameObject* sun = scene.find("Sun")) sun->transform().setEulerAngles({40, -60, 0});
}
