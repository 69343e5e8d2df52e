#pragma once
// Calls listeners on a finger's raw events over its object, for hold-to-act buttons (pointer down starts,
// pointer up stops, wherever the finger is released), and for the mouse wheel over a panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, Drag, Scroll };

class EventTrigger : public Component, public PointerHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        UIEvent<const PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds an entry for this kind of event with one listener.
    void addListener(EventTriggerType type, UIEvent<const PointerEventData&>::Fn fn);
    void addListener(EventTriggerType type, Object& target, UIEvent<const PointerEventData&>::Fn fn);
    void clearEntries() { triggers.clear(); }

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEventData& e) override { fire(EventTriggerType::PointerDown, e); }
    void onPointerUp(const PointerEventData& e) override { fire(EventTriggerType::PointerUp, e); }
    void onPointerClick(const PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }
    void onDrag(const PointerEventData& e) override { fire(EventTriggerType::Drag, e); }
    void onScroll(const PointerEventData& e) override { fire(EventTriggerType::Scroll, e); }

private:
    void fire(EventTriggerType type, const PointerEventData& e);
};

}  // namespace engine
