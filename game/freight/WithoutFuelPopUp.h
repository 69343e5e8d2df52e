#pragma once
// The out-of-fuel pop-up's component. The scene binds its two buttons (tow, and 10 litres after a rewarded
// advertisement); no code reads these references.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class WithoutFuelPopUp : public engine::Component {
public:
    engine::Ref<engine::Button> btnGuincho;
    engine::Ref<engine::Button> btnRefuelAds;
};

}  // namespace game
