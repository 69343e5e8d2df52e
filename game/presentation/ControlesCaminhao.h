#pragma once
// The steering input type of the driving panel: three buttons set the mobile input's steering type (on-screen
// wheel, arrow buttons, device tilt) and show the matching on-screen widgets. Not stored: a run starts with the
// scene's type.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/MobileInput.h"

namespace game {

class ControlesCaminhao : public engine::Component {
public:
    engine::Ref<engine::Button> volante, setas, acelerometro;
    engine::Ref<engine::GameObject> volanteHUD, setaDireitaHUD, setaEsquerdaHUD;
    engine::Ref<engine::MobileInput> controles;

    void start() override;

    void controleVolante();
    void controleSetas();
    void controleAccelerometro();

private:
    void choose(engine::SteeringType type, bool wheelShown, bool arrowsShown);
};

}  // namespace game
