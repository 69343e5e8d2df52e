/*
 * Keeps value_ a valid index into the options, or 0 when there are none, and has the caption
 * follow it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& names) {
    options_.insert(options_.end(), names.begin(), names.end());
    refreshShownValue();
}

void Dropdown::set(int index, bool notify) {
    // With three options an index of 7 becomes 2. The caption is updated before the listeners run,
    // so they see it current.
    index = options_.empty() ? 0 : math::clamp(index, 0, int(options_.size()) - 1);
    if (index == value_) return;
    value_ = index;
    refreshShownValue();
    if (notify) onValueChanged.invoke(index);
}

void Dropdown::refreshShownValue() {
    if (Text* t = captionText.get())
        t->setPlainText(value_ < int(options_.size()) ? options_[size_t(value_)] : std::string());
}

void Dropdown::show() {
    if (usable() && !options_.empty()) expanded_ = true;
}

Rect Dropdown::optionRect(int i) const {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->screenRect();
    // Screen y grows upwards: for a control at y 100 and 30 high, option 0 sits at 70 and option 1
    // at 40.
    return {r.x, r.y - float(i + 1) * r.height, r.width, r.height};
}

void Dropdown::onPointerClick(const PointerEventData&) {
    if (expanded_)
        hide();
    else
        show();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    expanded_ = false;
}

}  // namespace engine
