/*
 * Forwards a component's calls to its object and through it to the scene, and keeps the
 * program-wide table of component types. Sequences and delayed calls are handed to the scene
 * together with the component, so starting or cancelling them needs an attached component.
 * Querying the running sequences or the active state, and setting the enabled flag, also work
 * while detached.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }

namespace {
// Every component type that was ever added, by concrete type; entries live as long as the program.
std::unordered_map<std::type_index, Component::Type>& typeTable() {
    static auto* table = new std::unordered_map<std::type_index, Component::Type>;
    return *table;
}

struct SizeProbe : Component {
    int32_t field;
};
// The base's data plus one 4-byte field just fills 32 bytes; a larger base would be rounded up
// past it by pointer alignment.
static_assert(sizeof(SizeProbe) <= 32, "the base must leave room for a field in 32 bytes");
}  // namespace

const Component::Type* Component::registerType(const std::type_info& type, Type description) {
    // The first description of a type wins. The returned pointer stays valid as the table grows,
    // because unordered_map does not move its elements when it rehashes.
    return &typeTable().try_emplace(std::type_index(type), description).first->second;
}

Component::Cloner Component::clonerFor(const Component& c) {
    auto& table = typeTable();
    // typeid on the reference gives the concrete type, so a derived type that was never registered
    // yields null even when its base is in the table.
    auto it = table.find(std::type_index(typeid(c)));
    return it == table.end() ? nullptr : it->second.cloner;
}

int Component::runningSequences() const { return gameObject_ ? scene().runningSequences(*this) : 0; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While detached, on an inactive object or during a scene build, only the flag changes and no
    // activation call is made from here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || scene().building()) return;
    if (enabled)
        gameObject_->activateComponent(*this);
    else
        gameObject_->deactivateComponent(*this);
}

SequenceId Component::startSequence(Sequence sequence) { return scene().startSequence(*this, std::move(sequence)); }
void Component::stopSequence(SequenceId id) { scene().stopSequence(*this, id); }
void Component::stopAllSequences() { scene().stopSequences(*this); }

void Component::invoke(const std::string& name, double delay, std::function<void()> fn) {
    scene().addInvoke(*this, name, delay, -1, std::move(fn));
}
void Component::invokeRepeating(const std::string& name, double delay, double rate, std::function<void()> fn) {
    scene().addInvoke(*this, name, delay, rate, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { scene().cancelInvokes(*this, &name); }
void Component::cancelInvoke() { scene().cancelInvokes(*this, nullptr); }
bool Component::isInvoking(const std::string& name) const { return scene().isInvoking(*this, name); }

}  // namespace engine
