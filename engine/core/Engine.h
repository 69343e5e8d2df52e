#pragma once
// One running game: the clock, input, random source, main-thread queue, platform services and the current
// scene. `step` runs one frame in the engine's frame order:
// queue drain, pending starts, fixed steps (fixedUpdate, scene systems such as physics and its trigger events),
// update, timed sequences and delayed calls, animation systems, lateUpdate, late-frame systems, end-of-frame destruction.
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A platform service that lives as long as the engine (settings store, file picker, web requests...).
class Service {
public:
    virtual ~Service() = default;
    // Called once a frame, before the main-thread queue is drained.
    virtual void poll() {}
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    MainThreadQueue& mainThread() { return queue_; }
    Scene& scene() { return *scene_; }

    // Builds a new scene with `builder` (objects first, then every creation, then every start) and makes it
    // current, throwing the old one away.
    void loadScene(SceneBuilder builder);
    // Throws the scene away at the end of this frame and builds it again from its builder.
    void reloadScene() { reloadRequested_ = true; }

    // Scenes by build index, registered before use (the game's scene is 0). Loading one by its index builds that
    // scene at once when none runs yet, otherwise at the end of this frame in place of the running one (the
    // running index included: a restart); an index never registered is logged and changes nothing.
    void addScene(int index, SceneBuilder builder);
    void loadSceneByIndex(int index);
    // The build index of the running scene; -1 for one given by its builder alone.
    int sceneIndex() const { return sceneIndex_; }

    void step(float deltaTime);
    void notifyApplicationPause(bool paused);
    void notifyApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // What the process returns when the engine's run ends (0 unless a scene sets it: a test scene's verdict).
    int exitCode() const { return exitCode_; }
    void setExitCode(int code) { exitCode_ = code; }

    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Registers the service under type T (an interface or the concrete class), replacing an earlier one.
    template <class T>
    T& setService(std::unique_ptr<T> s) {
        T& ref = *s;
        auto key = std::type_index(typeid(T));
        if (!services_.count(key)) serviceOrder_.push_back(key);
        services_[key] = std::move(s);
        return ref;
    }

private:
    void buildScene();
    void dropScene();

    Time time_;
    Input input_;
    Random random_;
    MainThreadQueue queue_;
    std::unique_ptr<Scene> scene_;
    SceneBuilder builder_;
    std::unordered_map<int, SceneBuilder> indexed_;
    int sceneIndex_ = -1;
    std::optional<int> pendingIndex_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
    double fixedAccumulator_ = 0;
    bool reloadRequested_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
