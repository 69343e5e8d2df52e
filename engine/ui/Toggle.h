#pragma once
// An on/off switch. Its check mark graphic shows while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    // Shown while on.
    Ref<Graphic> checkmark;

    bool isOn() const { return isOn_; }
    // Tells the listeners only when the value changes.
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* g);

    void onPointerClick(const PointerEventData&) override;
    void onDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
