/*
 * Plays scripted load results without touching the disk. A load waits in a list until poll() has
 * counted its frames down or finish() names its path; post() then queues its progress reports and
 * the final one on the main-thread queue, where the callbacks run. pending() covers both stages,
 * because posted_ counts the loads that have left the list but not yet reported.
 */
#include "engine/assets/FakeModelLoader.h"

namespace engine {

void FakeModelLoader::load(const std::string& path, ModelLoadCallbacks callbacks) {
    requested_.push_back(path);
    auto it = scripts_.find(path);
    int frames = it == scripts_.end() ? 1 : it->second.frames;
    loads_.push_back({path, std::move(callbacks), frames});
}

void FakeModelLoader::poll() {
    if (manual_) return;
    // Loads due in the same frame finish in the order they were started.
    std::vector<Load> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        // Tests before counting down: with frames 1 the first poll sees 1 and the second sees 0
        // and posts; with frames 0 the first poll posts.
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& l : due) post(std::move(l));
}

bool FakeModelLoader::finish(const std::string& path) {
    for (auto it = loads_.begin(); it != loads_.end(); ++it)
        if (it->path == path) {
            Load l = std::move(*it);
            loads_.erase(it);
            post(std::move(l));
            return true;
        }
    return false;
}

void FakeModelLoader::post(Load load) {
    Script s;
    // The script is looked up again here, so its outcome is the one set when the load is posted,
    // while the frame count was fixed by load().
    if (auto it = scripts_.find(load.path); it != scripts_.end()) s = it->second;
    ++posted_;
    // Shared because each progress entry and the final entry in the queue use the same callbacks.
    auto shared = std::make_shared<Load>(std::move(load));
    for (float p : s.progress)
        engine_->mainThread().post([shared, p] {
            if (shared->callbacks.ownerAlive() && shared->callbacks.progress) shared->callbacks.progress(p);
        });
    engine_->mainThread().post([this, shared, s] {
        // Lowered before any callback runs, so pending() no longer counts this load when a
        // callback asks.
        --posted_;
        ModelLoadCallbacks& cb = shared->callbacks;
        if (!cb.ownerAlive()) return;
        if (s.fail) {
            if (cb.error) cb.error(s.error);
            return;
        }
        GameObject* root = engine_->scene().createObject(rootName(shared->path));
        if (s.build) s.build(*root);
        // The loaded callback may destroy the root; the reference then tests false and
        // materialsLoaded is not called.
        Ref<GameObject> alive(root);
        if (cb.loaded) cb.loaded(*root, shared->path);
        if (alive && cb.materialsLoaded) cb.materialsLoaded(*root);
    });
}

}  // namespace engine
