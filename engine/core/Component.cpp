#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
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
