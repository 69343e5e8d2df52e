#pragma once
// Scene builders for fixed labels in the three interface languages: the label shows the Portuguese text and
// carries a `LanguageText` with all three, so a language change rewrites it. For every scene part's fixed
// titles and captions; labels the code writes at run time (names, prices, status lines) stay plain.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game::widgets {

// The three texts of one label.
struct Texts {
    const char* pt;
    const char* en;
    const char* es;
};

engine::Text* translated(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size, const Texts& texts, float fontSize = 32,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                         engine::Color colour = engine::Color::white());
// A button with a translated label child named "Text", as `widgets::button` makes it.
engine::Button* translatedButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                 engine::Vec2 size, const Texts& texts, engine::Color colour);
// A text field whose placeholder is translated, as `widgets::inputField` makes it.
engine::InputField* translatedInputField(engine::GameObject& parent, const std::string& name,
                                         engine::Vec2 position, engine::Vec2 size, const Texts& placeholder);

}  // namespace game::widgets
