#pragma once
// References to a separate mods menu, carried on the record object. No operation reads them, and the game's
// scene has no such menu, so they stay empty.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class HudMenuMods : public engine::Component {
public:
    engine::Ref<engine::Button> btnStart, desbloquearCaminhao, leftArrow, rightArrow, abrirGaragemMods;
    engine::Ref<engine::GameObject> CarregamentoMods, modsNaoDisponiveis, menuMods, menuPrincipal;
};

}  // namespace game
