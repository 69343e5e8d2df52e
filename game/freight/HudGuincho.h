#pragma once
// The tow pop-up's view: the interface record fills and binds it when it makes a copy.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class HudGuincho : public engine::Component {
public:
    // Tow after a rewarded advertisement.
    engine::Ref<engine::Button> btnAdsGuincho;
    engine::Ref<engine::Button> btnPagarGuincho;
    engine::Ref<engine::Text> txtPreco;
    engine::Ref<engine::Button> btnFechar;
    // Shown while the truck is on its way.
    engine::Ref<engine::GameObject> loading;

    // For a control; no code calls it.
    void destroyPopUp(engine::GameObject* menu);
};

}  // namespace game
