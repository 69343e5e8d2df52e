#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::addListener(EventTriggerType type, UIEvent<const PointerEventData&>::Fn fn) {
    triggers.push_back({type, {}});
    triggers.back().callback.addListener(std::move(fn));
}

void EventTrigger::addListener(EventTriggerType type, Object& target, UIEvent<const PointerEventData&>::Fn fn) {
    triggers.push_back({type, {}});
    triggers.back().callback.addListener(target, std::move(fn));
}

uint32_t EventTrigger::pointerEvents() const {
    uint32_t kinds = 0;
    for (auto& t : triggers) {
        switch (t.eventID) {
            case EventTriggerType::PointerDown: kinds |= pointer::Down; break;
            case EventTriggerType::PointerUp: kinds |= pointer::Up; break;
            case EventTriggerType::PointerClick: kinds |= pointer::Click; break;
            case EventTriggerType::Drag: kinds |= pointer::Drag; break;
            case EventTriggerType::Scroll: kinds |= pointer::Scroll; break;
        }
    }
    return kinds;
}

void EventTrigger::onPointerDown(const PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    held_ = true;
    lastPress_ = e;
    run(EventTriggerType::PointerDown, e);
}

void EventTrigger::onPointerUp(const PointerEventData& e) {
    // A press already released by onDisable is not released again when the finger lifts.
    if (!isActiveAndEnabled() || !held_) return;
    held_ = false;
    run(EventTriggerType::PointerUp, e);
}

void EventTrigger::onDisable() {
    if (!held_) return;
    held_ = false;
    // Released where it was pressed: the finger is still down, somewhere the trigger no longer hears.
    PointerEventData e = lastPress_;
    e.delta = {};
    run(EventTriggerType::PointerUp, e);
}

void EventTrigger::fire(EventTriggerType type, const PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    run(type, e);
}

void EventTrigger::run(EventTriggerType type, const PointerEventData& e) {
    // A listener may clear the entries, so the list is read by index.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.invoke(e);
}

}  // namespace engine
