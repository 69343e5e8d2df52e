#pragma once
// The fingers of the interface. Finds the widget under a screen point by walking the interface's draw list
// from the top (top canvas first, within a canvas the element drawn last; an open option list over its
// canvas), so what is drawn on top is what a finger hits, and turns a finger's press, movement and release, and typed text, into the events of the
// widgets. Tests use the same operations a finger does: a hidden, disabled or non-interactable control does
// not respond. Screen points are pixels with the origin at the bottom left.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputField;
class Selectable;

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // The window sets the size of its drawing area every frame; headless it is 1280 x 720.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 size) { screen_ = size; }
    // Pixels a finger must move before a drag starts (and a click is no longer possible).
    float dragThreshold = 10;

    // Visible canvases in drawing order (lowest sort order first; equal ones in scene order).
    std::vector<Canvas*> canvasesInDrawOrder() const;
    // The object of the topmost graphic a finger would hit at `screen`, or nullptr.
    GameObject* raycast(Vec2 screen) const;
    // Every such object, topmost first.
    std::vector<GameObject*> raycastAll(Vec2 screen) const;
    // Whether the last known point of finger `fingerId` lies over the interface.
    bool isPointerOverGameObject(int fingerId = 0) const;

    void pointerDown(int fingerId, Vec2 screen);
    void pointerMove(int fingerId, Vec2 screen);
    void pointerUp(int fingerId, Vec2 screen);

    // The mouse wheel, to the nearest wheel handler above what lies under `screen` (a scroll view, a list):
    // positive `amount` (canvas units) shows what lies further down.
    void scroll(Vec2 screen, float amount);

    // Keyboard of the field that has the focus.
    void type(const std::string& utf8);
    void backspace();
    // Enter: ends the edit.
    void submit();
    InputField* focused() const;
    void setFocus(InputField* field);
    // Tab and Shift+Tab: the keyboard goes to the next (or previous) usable text field on screen, in drawing
    // order, wrapping round, among those of the focused field's canvas; to the first (or last) of all when
    // none has it.
    void focusNext(bool backwards = false);

    // A finger's operations at the centre of a widget's rectangle.
    static Vec2 centerOf(const Component& widget);
    void press(const Component& widget, int fingerId = 0) { pointerDown(fingerId, centerOf(widget)); }
    void release(int fingerId = 0);
    void click(const Component& widget, int fingerId = 0);
    // Drags from one point to another in `steps` moves; points in 0..1 of the widget's rectangle.
    void drag(const Component& widget, Vec2 from, Vec2 to, int steps = 8, int fingerId = 0);
    void drag(Vec2 fromScreen, Vec2 toScreen, int steps = 8, int fingerId = 0);

private:
    struct Finger {
        Vec2 position;
        Vec2 pressPosition;
        bool down = false;
        bool dragging = false;
        Ref<GameObject> pressed;  // got the down event; gets the up event
        Ref<GameObject> clickable;
        Ref<GameObject> draggable;
    };
    bool pickDropdownOption(Vec2 screen);
    // The mouse (finger 0) marks the control under it as hovered.
    void updateHover(int fingerId, Vec2 screen);

    Scene& scene_;
    Vec2 screen_{1280, 720};
    std::unordered_map<int, Finger> fingers_;
    Ref<InputField> focus_;
    Ref<Selectable> hovered_;
};

}  // namespace engine
