#pragma once
// What a component implements to receive a finger's events from the event system. The event system gives
// each event to the nearest object, from the one hit upwards, that has an active handler for that kind.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 delta;          // since the last event of this finger
    Vec2 pressPosition;  // where the finger went down
};

namespace pointer {
// Scroll is the mouse wheel: the event's delta.y is the amount, positive to show what lies further down.
enum : uint32_t { Down = 1u << 0, Up = 1u << 1, Click = 1u << 2, Drag = 1u << 3, Scroll = 1u << 4 };
}

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which of the pointer:: kinds this handler takes. Only active and enabled components are asked.
    virtual uint32_t pointerEvents() const = 0;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    virtual void onScroll(const PointerEventData&) {}
};

}  // namespace engine
