#pragma once
// Base of the controls a finger can use: an interactable flag and the tint of its target picture, which
// follows the control's state (disabled, pressed, under the mouse, or none of these). Tints multiply the
// picture's colour; a channel above 1 brightens it.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    Color normalColor = Color::white();
    Color highlightedColor{1.18f, 1.18f, 1.18f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The picture tinted by the control's state; the image on the control's own object when not set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled.
    bool usable() const { return interactable_ && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }
    // The mouse is over the control (set by the event system).
    bool hovered() const { return hovered_; }
    void setHovered(bool on) { hovered_ = on; }
    Graphic* graphic() const;
    Color tint() const;

    // A control that is not interactable still takes its events (and ignores them), so they do not reach the
    // panel behind it.
    uint32_t pointerEvents() const override { return pointer::Down | pointer::Up | pointer::Click; }
    void onPointerDown(const PointerEventData&) override { pressed_ = usable(); }
    void onPointerUp(const PointerEventData&) override { pressed_ = false; }
    void onDisable() override { pressed_ = hovered_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
