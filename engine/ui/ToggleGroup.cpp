/*
 * Holds the toggles of a group and turns the others off when one goes on. Queries go through
 * toggles(), which passes over destroyed toggles and those whose own group() is not this one.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::registerToggle(Toggle& t) {
    for (auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::unregisterToggle(Toggle& t) {
    // References to toggles already destroyed are dropped along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn_) {
            // Written directly, not through Toggle::set(), so the rule that keeps the last toggle
            // on plays no part here.
            t->isOn_ = false;
            if (Graphic* c = t->checkmark.get()) c->setEnabled(false);
            if (notify) t->onValueChanged.invoke(false);
        }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

}  // namespace engine
