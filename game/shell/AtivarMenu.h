#pragma once
// A button that shows its panel on the first press, hides it on the second, and so on. It must sit on the
// button's own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class AtivarMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::Button> btn;
    bool ativar = false;

    void start() override;
    void ativarMenu();
};

}  // namespace game
