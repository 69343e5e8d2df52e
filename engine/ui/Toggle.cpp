/*
 * Switches a toggle on or off and keeps its check mark, group and listeners in step. Clicks go
 * through set(), where the group turns the other toggles off before this one's own listeners hear
 * of the change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* g) {
    if (auto* old = group_.get()) old->unregisterToggle(*this);
    group_ = g;
    if (g) {
        g->registerToggle(*this);
        // Joining while on turns the group's other toggles off without telling their listeners.
        if (isOn_) g->notifyToggleOn(*this, false);
    }
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that may not be empty stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff && g->activeToggles().size() == 1) return;
    const bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* c = checkmark.get()) c->setEnabled(on);
    if (on && g) g->notifyToggleOn(*this, notify);
    if (changed && notify) onValueChanged.invoke(on);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (usable()) setIsOn(!isOn_);
}

void Toggle::onDestroy() {
    if (auto* g = group_.get()) g->unregisterToggle(*this);
}

}  // namespace engine
