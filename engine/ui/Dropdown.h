#pragma once
// A choice among options. A press opens the option list below the control; a press on an option picks it,
// anywhere else closes the list. The caption label (if set) shows the chosen option.
#include <string>
#include <vector>

#include "engine/image/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Dropdown : public Selectable {
public:
    UIEvent<int> onValueChanged;
    Ref<Text> captionText;

    const std::vector<std::string>& options() const { return options_; }
    void clearOptions();
    void addOptions(const std::vector<std::string>& names);
    void addOption(const std::string& name) { addOptions({name}); }

    int value() const { return value_; }
    // Clamped to the options; listeners hear only of a change.
    void setValue(int index) { set(index, true); }
    void setValueWithoutNotify(int index) { set(index, false); }
    void refreshShownValue();

    bool expanded() const { return expanded_; }
    void show();
    void hide() { expanded_ = false; }
    // Screen rectangle of option `i` in the open list (one control height each, below the control).
    Rect optionRect(int i) const;

    void onPointerClick(const PointerEventData&) override;
    void onDisable() override;

private:
    void set(int index, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
