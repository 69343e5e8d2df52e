#pragma once
// Calls listeners on a finger's raw events over its object, for hold-to-act buttons (pointer down starts,
// pointer up stops, wherever the finger is released), and for the mouse wheel over a panel. A trigger switched
// off or hidden while a finger holds it runs its pointer-up entries once, as if the finger had lifted: the event
// system no longer reaches it, and a hold would otherwise never end.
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
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }
    void onDrag(const PointerEventData& e) override { fire(EventTriggerType::Drag, e); }
    void onScroll(const PointerEventData& e) override { fire(EventTriggerType::Scroll, e); }
    void onDisable() override;

    // A finger went down on this trigger and has not been released (by its lift or by onDisable).
    bool held() const { return held_; }

private:
    void fire(EventTriggerType type, const PointerEventData& e);
    void run(EventTriggerType type, const PointerEventData& e);

    bool held_ = false;
    PointerEventData lastPress_;
};

}  // namespace engine
