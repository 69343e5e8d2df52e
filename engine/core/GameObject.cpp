/*
 * Keeps the tree of scene objects and drives component life cycles from active state. An object is
 * active in the hierarchy when its own flag and its parent's state both allow it; propagateActive
 * carries a change first to the components and then down to the children. Moves go through the
 * scene, which hands the owning pointer out and takes it back under the new parent. While the
 * scene is building, the active flags change but no component hooks run from here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so it counts as having an active one.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    propagateActive(parentActive && activeSelf_);
}

GameObject& GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return *g;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == &ancestor) return true;
    return false;
}

bool GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    // isChildOf counts the object itself, so making an object its own parent is refused here too.
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("Cannot move '", name_, "' under its own child '", newParent->name_, "'");
        return false;
    }
    // The world pose depends on the current parent chain, so it must be read before the detach.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    auto self = scene_->detach(*this);
    if (!self) return false;
    scene_->adopt(std::move(self), newParent);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
        // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. A parent
        // axis scaled to 0 keeps the world value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
    propagateActive(parentActive && activeSelf_);
    return true;
}

GameObject* GameObject::find(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroying_) return c.get();
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* g = this;
    while (g && !path.empty()) {
        size_t slash = path.find('/');
        // "A/B" looks up "A" here, then "B" below it. An empty path yields this object, and one
        // missing name ends the search with nullptr.
        std::string_view part = path.substr(0, slash);
        g = g->find(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(g);
}

bool GameObject::walk(const std::function<bool(GameObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return true;
    // True means carry on: an object being destroyed is passed over with its whole subtree, but
    // its siblings are still visited.
    if (destroying_) return true;
    if (!fn(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->walk(fn, includeInactive)) return false;
    return true;
}

Component* GameObject::attach(std::unique_ptr<Component> c, const Component::Type* type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = uint8_t(type->hooks);
    components_.push_back(std::move(c));
    scene_->registerComponent(*raw);
    if (activeInHierarchy_ && !scene_->building()) activateComponent(*raw);
    return raw;
}

void GameObject::activateComponent(Component& c) {
    if (c.dead_ || destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // awake may destroy this component or switch the object off, and onEnable must not follow
        // then. awoken_ stays set, so a later activation goes straight to onEnable.
        if (c.dead_ || !activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableNotified_) {
        // Set before the hook, so a nested activation from inside onEnable does not notify twice.
        c.enableNotified_ = true;
        c.onEnable();
        // If onEnable switched the component off again, enableNotified_ is false by now and it
        // stays not runnable.
        c.runnable_ = c.started_ && c.enableNotified_;
        if (!c.started_) scene_->scheduleStart(c);
    }
}

void GameObject::deactivateComponent(Component& c) {
    // Sequences are stopped even if onEnable never ran, so this comes before the early return.
    scene_->stopSequences(c);
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.runnable_ = false;
    c.onDisable();
}

void GameObject::propagateActive(bool active) {
    if (activeInHierarchy_ == active) return;
    activeInHierarchy_ = active;
    if (!scene_->building()) {
        bool changedAgain = false;  // by a hook
        forEachComponent([&](Component& c) {
            if (active)
                activateComponent(c);
            else
                deactivateComponent(c);
            changedAgain = activeInHierarchy_ != active;
            return !changedAgain;
        });
        // A hook flipped the state, and that nested call has already taken the newer state to the
        // children. Going on would overwrite it with the old one.
        if (changedAgain) return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject& ch = *children_[i];
        ch.propagateActive(active && ch.activeSelf_);
    }
}

void GameObject::sendTriggerEnter(Collider& other) {
    forEachComponent([&](Component& c) {
        if ((c.hooks() & hook::TriggerEnter) && c.awoken_ && !c.dead_) c.onTriggerEnter(other);
        return true;
    });
}

void GameObject::sendTriggerExit(Collider& other) {
    forEachComponent([&](Component& c) {
        if ((c.hooks() & hook::TriggerExit) && c.awoken_ && !c.dead_) c.onTriggerExit(other);
        return true;
    });
}

}  // namespace engine
