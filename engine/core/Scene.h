#pragma once
// One scene: its objects, the per-frame hook lists, timed sequences, delayed calls, deferred destruction and
// the scene systems (physics world and the like) that live and die with it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace engine {

class Engine;

// A per-scene service that takes part in the frame (for example the physics world).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the fixedUpdate hooks of each fixed step.
    virtual void fixedStep(float) {}
    // After update and the timed sequences, before lateUpdate (animators pose their objects here, so a value a
    // sequence set shows in the same frame and late updates see the posed objects).
    virtual void animate() {}
    // After lateUpdate, before end-of-frame destruction.
    virtual void lateFrame() {}
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

class Scene final : public SequenceScheduler {
public:
    explicit Scene(Engine& engine);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Copies a hierarchy with every component and field value. References inside the copied tree point at the
    // copy. The copy is named like the template followed by "(Clone)"; the copy's creation code runs now.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Pose worldPose, GameObject* parent = nullptr);

    // Destruction happens at the end of the frame; the object stays usable until then.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Destroys at once. Never call it on the object whose hook is running.
    void destroyImmediate(GameObject* object);
    void destroyImmediate(Component* component);

    // Destroys every object now (their onDisable and onDestroy run); the scene systems stay. A scene being
    // thrown away is cleared first, so that its objects' hooks still find it as the engine's scene.
    void clear();

    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    // Walks every object depth-first in order. Stops when fn returns false.
    void walk(const std::function<bool(GameObject&)>& fn, bool includeInactive = true);
    // Root object by name, or object by path "Root/Child".
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

    template <class T>
    T* findObjectOfType(bool includeInactive = false);
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false);

    // The scene system of type T, created on first use with T(Scene&).
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    // While building, components are created without their lifecycle; endBuild then runs every creation
    // (awake, onEnable) in object order, and the first frame starts them all.
    void beginBuild() { building_ = true; }
    void endBuild();
    bool building() const { return building_; }

    // Frame phases, called by the engine in order.
    void runPendingStarts();
    void runFixedUpdate();
    void runUpdate();
    void runSequences();
    void runAnimate();
    void runLateUpdate();
    void runLateFrame();
    void runEndOfFrame();
    void notifyApplicationPause(bool paused);
    void notifyApplicationQuit();

    double sequenceTime() const override;
    int64_t sequenceFrame() const override;

private:
    friend class GameObject;
    friend class Component;

    struct SequenceEntry {
        Component* host;  // its memory lasts until the entry is dropped at the end of the frame
        Sequence::Handle handle;
        SequenceId id;
        uint16_t epoch;  // the host's sequence epoch when it started; stopping every sequence moves it on
        bool running = false;
        bool stopped = false;
        // Counted in the host's running sequences.
        bool counted() const { return !stopped && epoch == host->sequenceEpoch_ && !host->dead_; }
        bool live() const { return counted() && !handle.promise().makerGone(); }
    };
    struct InvokeEntry {
        Component* host;
        std::string name;
        double due;
        double rate;  // < 0: once
        int64_t frame;
        std::function<void()> fn;
        bool cancelled = false;
        // A destroyed host's calls are skipped; the host's memory lasts until they are dropped.
        bool live() const { return !cancelled && !host->dead_; }
    };

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void scheduleStart(Component& c);
    SequenceId startSequence(Component& host, Sequence seq);
    void stopSequence(Component& host, SequenceId id);
    void stopSequences(Component& host);
    // Started, not finished or stopped, host alive (a sequence whose maker is gone counts until the frame ends).
    int runningSequences(const Component& host) const;
    void resume(SequenceEntry& e);
    void finish(SequenceEntry& e);
    void addInvoke(Component& host, const std::string& name, double delay, double rate, std::function<void()> fn);
    void cancelInvokes(Component& host, const std::string* name);
    bool isInvoking(const Component& host, const std::string& name) const;
    void reapSequences();
    void destroyTree(GameObject& object);
    void destroyObjects(const std::vector<Ref<GameObject>>& objects);
    std::unique_ptr<GameObject> detach(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    GameObject* instantiateImpl(const GameObject& original, GameObject* parent, const Pose* pose);
    std::unique_ptr<GameObject> cloneTree(const GameObject& original, class CloneContext& ctx);
    void compactLists();
    // Calls `hook` on every runnable component of the list, in list order.
    template <void (Component::*hook)()>
    static void runHook(const std::vector<Component*>& list);

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed this frame, freed at its end
    std::vector<Component*> updateList_, fixedList_, lateList_, pauseList_, quitList_, pendingStart_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<std::type_index> systemOrder_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    SequenceId nextSequenceId_ = 1;
    bool building_ = false;
    bool listsDirty_ = false;
    int sequenceDepth_ = 0;
};

template <class T>
T* Scene::findObjectOfType(bool includeInactive) {
    T* found = nullptr;
    walk(
        [&](GameObject& g) {
            found = g.getComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    walk(
        [&](GameObject& g) {
            for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T& Scene::system() {
    auto key = std::type_index(typeid(T));
    auto it = systems_.find(key);
    if (it == systems_.end()) {
        it = systems_.emplace(key, std::make_unique<T>(*this)).first;
        systemOrder_.push_back(key);
    }
    return static_cast<T&>(*it->second);
}

template <class T>
T* Scene::findSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine
