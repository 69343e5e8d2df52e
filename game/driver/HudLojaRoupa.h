#pragma once
// The clothes shop's interface, filled by the scene: a previous and a next button per clothing kind, the shop
// menu, its save button and its exit button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class HudLojaRoupa : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;

    ButtonRef LeftBone, RightBone, LeftSapato, RightSapato, LeftCamiseta, RightCamiseta, LeftBermuda, RightBermuda,
        LeftOculos, RightOculos, LeftMochila, RightMochila, LeftRelogio, RightRelogio;
    engine::Ref<engine::GameObject> MenuLojaRoupas;
    ButtonRef SaveGameCloth;
    ButtonRef sairLojaRoupa;
};

}  // namespace game
