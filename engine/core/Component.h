#pragma once
// Base of every component. A component lives on one scene object and is called by the scene at the hooks it
// overrides (the scene learns which when the component is added, so idle hooks cost nothing).
//
// Lifecycle: awake when the component is added to an object active in the hierarchy (or when the object first
// becomes active); onEnable; start once before the first update, never inside the creating call; then update,
// fixedUpdate and lateUpdate; onDisable; onDestroy. Hooks must be overridden as public members.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ComponentAllocator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;

namespace hook {
enum : uint32_t {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    LateUpdate = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerExit = 1u << 4,
    ApplicationPause = 1u << 5,
    ApplicationQuit = 1u << 6,
};
}
static_assert(hook::ApplicationQuit <= 0xffu, "a component keeps its hook mask in one byte");

using SequenceId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    // A copy keeps the field values and the enabled flag; it belongs to no object until attached.
    Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    static void* operator new(size_t size) { return ComponentAllocator::allocate(ComponentAllocator::poolForSize(size)); }
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void* p) { ComponentAllocator::release(p); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Timed sequences hosted by this component (see Sequence.h).
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    int runningSequences() const;

    // Delayed and repeating calls by name; cancelInvoke(name) cancels every call of that name.
    void invoke(const std::string& name, double delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, double delay, double rate, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    template <class T>
    T* getComponent() const;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // What the scene knows of a component's concrete type: the hooks it overrides and how to copy it.
    struct Type {
        uint32_t hooks;
        Cloner cloner;
    };

    uint32_t hooks() const { return hooks_; }
    // The copy function of a component's concrete type; null when it cannot be copied.
    static Cloner clonerFor(const Component& c);
    // Enters a concrete type in the type table (once per type, through componentTypeOf).
    static const Type* registerType(const std::type_info& type, Type description);

private:
    friend class GameObject;
    friend class Scene;

    // Kept to 28 bytes, so that a component with a few fields of its own fits in 32 and the per-frame walk
    // over ten thousand of them stays in the core's own cache. What is not needed every frame lives elsewhere:
    // the copy function in the type table, the running-sequence count in the scene's list.
    GameObject* gameObject_ = nullptr;
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool enableNotified_ : 1 = false;  // onEnable ran and onDisable has not
    bool started_ : 1 = false;
    bool startPending_ : 1 = false;
    bool runnable_ : 1 = false;  // started, enabled and active: receives the per-frame hooks
    bool dead_ : 1 = false;
    uint8_t hooks_ = 0;
    uint16_t sequenceEpoch_ = 0;  // see Scene::stopSequences
};

// Which hooks a component type overrides, read from the types of its member functions.
template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>)
        m |= hook::TriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>) m |= hook::TriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>)
        m |= hook::ApplicationPause;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationQuit), void (Component::*)()>)
        m |= hook::ApplicationQuit;
    return m;
}

template <class T>
Component::Cloner clonerOf() {
    if constexpr (std::is_copy_constructible_v<T>)
        return [](const Component& c) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(
                new (ComponentAllocator::allocate(componentPoolOf<T>())) T(static_cast<const T&>(c)));
        };
    else
        return nullptr;
}

template <class T>
const Component::Type* componentTypeOf() {
    static const Component::Type* type = Component::registerType(typeid(T), {hookMaskOf<T>(), clonerOf<T>()});
    return type;
}

}  // namespace engine
