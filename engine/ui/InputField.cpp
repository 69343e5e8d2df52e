/*
 * Keeps a text field's content and its hold on the keyboard. Typing and backspace build a new
 * string and pass it through set(), which clips, stores, shows and announces it; focus is recorded
 * here and in the event system.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::set(std::string t, bool notify) {
    t = Utf8::sanitize(t);
    if (characterLimit > 0) t = std::string(Utf8::prefix(t, size_t(characterLimit)));
    // Compared after clipping: with a limit of 3, typing d after abc gives abc again, so no
    // listener runs.
    if (t == text_) return;
    text_ = std::move(t);
    updateVisuals();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::updateVisuals() {
    if (Text* label = textComponent.get()) label->setPlainText(text_);
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
    if (!usable() || focused_) return;
    focused_ = true;
    scene().system<EventSystem>().setFocus(this);
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a nested call returns at the guard and the end-edit listeners run once.
    focused_ = false;
    EventSystem& events = scene().system<EventSystem>();
    if (events.focused() == this) events.setFocus(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::type(const std::string& utf8) {
    if (!focused_) return;
    setText(text_ + utf8);
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    Utf8::popBack(t);
    setText(std::move(t));
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

}  // namespace engine
