#pragma once
// Toggles that exclude each other: turning one on turns the others off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    // Off: once one is on, pressing it again leaves it on.
    bool allowSwitchOff = false;

    void registerToggle(Toggle& t);
    void unregisterToggle(Toggle& t);
    // Turns every other toggle of the group off, telling their listeners when `notify` is set.
    void notifyToggleOn(Toggle& on, bool notify = true);
    bool anyTogglesOn() const;
    std::vector<Toggle*> toggles() const;
    std::vector<Toggle*> activeToggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
