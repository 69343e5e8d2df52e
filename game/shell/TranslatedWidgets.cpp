/*
 * Builds interface widgets whose fixed text follows the language. Each builder first makes the
 * plain widget with the shared scene helpers, then hangs a LanguageText with the three strings on
 * its text object. A button gets its caption as a separate translated label, while an input field
 * reuses the placeholder it already has.
 */
#include "game/shell/TranslatedWidgets.h"

#include "engine/ui/RectTransform.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/LanguageText.h"

namespace game::widgets {

namespace {
void translate(engine::Text& label, const Texts& texts) {
    auto* lt = label.gameObject().addComponent<LanguageText>();
    lt->portugues = texts.pt;
    lt->english = texts.en;
    lt->spanish = texts.es;
}
}  // namespace

engine::Text* translated(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size, const Texts& texts, float fontSize, engine::TextAnchor alignment,
                         engine::Color colour) {
    auto* text = label(parent, name, position, size, texts.pt, fontSize, alignment, colour);
    translate(*text, texts);
    return text;
}

engine::Button* translatedButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                 engine::Vec2 size, const Texts& texts, engine::Color colour) {
    auto* b = button(parent, name, position, size, "", colour);
    auto* text = translated(b->gameObject(), "Text", {0, 0}, size, texts, 30);
    text->getComponent<engine::RectTransform>()->stretch();
    return b;
}

engine::InputField* translatedInputField(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                         engine::Vec2 size, const Texts& placeholder) {
    auto* field = inputField(parent, name, position, size, placeholder.pt);
    // A placeholder that is absent or is not a Text fails the cast: the field then keeps its
    // Portuguese string and is returned all the same.
    if (auto* hint = dynamic_cast<engine::Text*>(field->placeholder.get())) translate(*hint, placeholder);
    return field;
}

}  // namespace game::widgets
