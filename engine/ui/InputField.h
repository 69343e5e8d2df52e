#pragma once
// A text box. A press gives it the keyboard; typing adds UTF-8 text; Enter, or a press elsewhere, ends the
// edit. While it has the keyboard the engine's input says a text field has focus, so game keys stay quiet.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    // Shows the text (as written, never as markup).
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Code points; 0 for no limit.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    // Tells the value listeners when the text changes.
    void setText(std::string t) { set(std::move(t), true); }
    void setTextWithoutNotify(std::string t) { set(std::move(t), false); }

    bool isFocused() const { return focused_; }
    void activateInputField();
    // Ends the edit (telling the end-edit listeners) when it had the keyboard.
    void deactivateInputField();

    // Keyboard of the focused field, sent by the event system.
    void type(const std::string& utf8);
    void backspace();

    void onPointerClick(const PointerEventData&) override { activateInputField(); }
    void onDisable() override;
    void start() override { updateVisuals(); }

private:
    void set(std::string t, bool notify);
    void updateVisuals();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
