#pragma once
// Small builders for the scene parts: canvases, panels, labels, buttons, pictures and text fields placed the
// way a level file would place them. Positions and sizes are in canvas units, relative to the parent's centre.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::widgets {

// The colours the dealership, import and job menus share.
namespace colours {
inline constexpr engine::Color panel(0.08f, 0.12f, 0.18f, 0.97f);
inline constexpr engine::Color card(0.15f, 0.20f, 0.28f, 1);
inline constexpr engine::Color button(0.20f, 0.45f, 0.75f, 1);
inline constexpr engine::Color remove(0.70f, 0.20f, 0.20f, 1);
}  // namespace colours

engine::GameObject* canvas(engine::Scene& scene, const std::string& name, int sortOrder);
// A coloured rectangle; `stretch` fills the parent.
engine::GameObject* panel(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, engine::Color colour);
engine::GameObject* fullPanel(engine::GameObject& parent, const std::string& name, engine::Color colour);
// Makes a panel laid over others take every press on the screen while it is shown, so nothing under it can be
// used: an invisible hit area over the whole canvas, added as the panel's first child (under its controls).
// Call it before the panel gets its other children.
void blockPointer(engine::GameObject& panel);
engine::Text* label(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    const std::string& text, float fontSize = 32,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color colour = engine::Color::white());
// A button with a label child named "Text".
engine::Button* button(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, const std::string& text, engine::Color colour);
engine::Image* image(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                     std::shared_ptr<engine::Sprite> sprite = nullptr);
engine::InputField* inputField(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& placeholder);

// A slider from `min` to `max` at `value`: a dark track with a fill growing from the left and a round handle.
engine::Slider* slider(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                       float min, float max, float value);

// A translucent panel whose children its layout lines up along `axis`, 8 units apart (card lists).
engine::GameObject* list(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size, engine::LayoutGroup::Axis axis = engine::LayoutGroup::Axis::Vertical);
// Moves an element to `anchor` (0..1 of its parent, which is also its pivot) at `position` from it, keeping its
// size: a control pinned to a corner or an edge stays there on screens of any shape.
void pin(engine::Component& element, engine::Vec2 anchor, engine::Vec2 position);
void pin(engine::GameObject& element, engine::Vec2 anchor, engine::Vec2 position);
// Shows or hides `target` on every press: a binding stored with the scene.
void bindShow(engine::Button& button, engine::GameObject& target, bool visible);

}  // namespace game::widgets
