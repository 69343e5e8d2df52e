/*
 * Owns the running scene and drives it frame by frame. A step advances the clock, polls the
 * services and drains the queue before the scene's own phases run. Reloads and loads by index
 * requested while a scene runs wait until those phases are over, so the scene is not destroyed
 * under its own hooks. Every build goes through buildScene, which drops the old scene before it
 * constructs the new one.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

namespace engine {

Engine::Engine() = default;

Engine::~Engine() {
    // The scene goes first, while the services its components may use still exist.
    dropScene();
    // Services go in reverse order of registration: later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

// Replaces the scene at once and cancels a pending load by index. Not for use inside a scene hook,
// since step still holds a reference to the scene being destroyed.
void Engine::loadScene(SceneBuilder builder) {
    builder_ = std::move(builder);
    sceneIndex_ = -1;
    pendingIndex_.reset();
    buildScene();
}

void Engine::addScene(int index, SceneBuilder builder) { indexed_[index] = std::move(builder); }

void Engine::loadSceneByIndex(int index) {
    auto it = indexed_.find(index);
    if (it == indexed_.end()) {
        Log::error("No scene with build index ", index);
        return;
    }
    if (scene_) {
        // A later request in the same frame replaces this one.
        pendingIndex_ = index;
        return;
    }
    builder_ = it->second;
    sceneIndex_ = index;
    buildScene();
}

void Engine::dropScene() {
    // Clearing comes before the reset so that code it runs can still reach the scene through the
    // engine; reset() nulls the pointer before deleting.
    if (scene_) scene_->clear();
    scene_.reset();
}

void Engine::buildScene() {
    dropScene();
    scene_ = std::make_unique<Scene>(*this);
    scene_->beginBuild();
    if (builder_) builder_(*scene_);
    scene_->endBuild();
    scene_->runPendingStarts();
}

void Engine::step(float deltaTime) {
    if (!scene_) loadScene({});
    Time& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = deltaTime;
    t.unscaledTime += deltaTime;
    t.deltaTime = deltaTime * t.timeScale;
    t.time += t.deltaTime;

    for (auto& key : serviceOrder_) services_[key]->poll();
    queue_.drain();
    Scene& s = *scene_;
    s.runPendingStarts();

    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    t.inFixedStep = true;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-9 && t.fixedDeltaTime > 0) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        if (steps++ >= t.maxFixedStepsPerFrame) {
            // Past the step limit the backlog is dropped, so one slow frame does not burden the
            // following ones.
            fixedAccumulator_ = 0;
            break;
        }
        t.fixedTime += t.fixedDeltaTime;
        s.runFixedUpdate();
        s.runPendingStarts();
    }
    t.inFixedStep = false;

    s.runUpdate();
    s.runSequences();
    s.runAnimate();
    s.runLateUpdate();
    s.runLateFrame();
    s.runEndOfFrame();
    input_.endFrame();

    if (pendingIndex_ || reloadRequested_) {
        // A pending index takes precedence over a reload; a reload alone keeps the current builder
        // and index.
        if (pendingIndex_) {
            builder_ = indexed_[*pendingIndex_];
            sceneIndex_ = *pendingIndex_;
        }
        pendingIndex_.reset();
        reloadRequested_ = false;
        buildScene();
    }
}

void Engine::notifyApplicationPause(bool paused) {
    if (scene_) scene_->notifyApplicationPause(paused);
}

void Engine::notifyApplicationQuit() {
    if (scene_) scene_->notifyApplicationQuit();
}

}  // namespace engine
