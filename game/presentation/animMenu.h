#pragma once
// A panel that grows open and shrinks shut when toggled, by its local scale; shut, it is hidden once it has
// shrunk below 0.01. Sits on the panel's button (when it has one), which it binds to `Toggle`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class animMenu : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rect;
    bool abrir = false;
    // Mirrors the panel horizontally while open.
    bool inverterX = false;

    void awake() override;
    void update() override;
    void Toggle();

private:
    engine::Ref<engine::Button> btn;
    float velocidade = 8;  // share of the remaining difference per second
};

}  // namespace game
