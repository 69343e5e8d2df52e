#pragma once
// A scene object: name, tag, layer, active flag, ordered children and components. The scene owns root objects,
// an object owns its children and components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Layers are 0..31; other values are clamped.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    GameObject& root();
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    // Moves this object under `newParent` (nullptr: the scene root), appended as the last child. With
    // worldPositionStays the world pose is kept. A move under its own subtree is refused and logged.
    bool setParent(GameObject* newParent, bool worldPositionStays = true);
    bool isChildOf(const GameObject& ancestor) const;

    // Direct child with exactly this name.
    GameObject* find(std::string_view name) const;
    // Descendant by path of child names, "A/B".
    GameObject* findPath(std::string_view path) const;
    // Depth-first, pre-order, in child order, starting with this object. Stops when fn returns false.
    bool walk(const std::function<bool(GameObject&)>& fn, bool includeInactive = true);

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false);
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false);
    template <class T>
    T* getComponentInParent(bool includeInactive = false);

    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

    // Calls the trigger hooks of the components here, enabled or not (used by the physics layer).
    void sendTriggerEnter(Collider& other);
    void sendTriggerExit(Collider& other);

    bool destroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Component;

    Component* attach(std::unique_ptr<Component> c, const Component::Type* type);
    // Calls fn on each component in order, while fn's hooks may add components or destroy one immediately
    // (the walk then goes on with the component after it). Stops when fn returns false.
    template <class Fn>
    void forEachComponent(Fn fn);
    void propagateActive(bool active);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    std::unique_ptr<T> c(new (ComponentAllocator::allocate(componentPoolOf<T>())) T(std::forward<Args>(args)...));
    T* raw = c.get();
    attach(std::move(c), componentTypeOf<T>());
    return raw;
}

template <class Fn>
void GameObject::forEachComponent(Fn fn) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!fn(*c)) return;
        if (i < components_.size() && components_[i].get() == c) continue;
        size_t at = 0;
        while (at < components_.size() && components_[at].get() != c) ++at;
        i = at < components_.size() ? at : i - 1;  // gone: the next one now sits at i (unsigned wrap intended)
    }
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dead_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dead_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) {
    T* found = nullptr;
    walk(
        [&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return true;
            found = g.getComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    walk(
        [&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return true;
            for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) {
    for (GameObject* g = this; g; g = g->parent_)
        if (includeInactive || g->activeInHierarchy_)
            if (T* t = g->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return gameObject_ ? gameObject_->getComponent<T>() : nullptr;
}

}  // namespace engine
