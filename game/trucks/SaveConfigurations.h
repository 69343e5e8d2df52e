#pragma once
// The workshop's settings holder: binds the workshop mass and sway sliders to a truck's handling components,
// shows their values every frame and saves the truck on leaving. It serves `d` when the scene sets one, else the
// current truck's save component (the only truck the workshop shows).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Data;
class HUDOficina;
class SelecaoCarro;

class SaveConfigurations : public engine::Component {
public:
    engine::Ref<HUDOficina> hudOf;
    engine::Ref<Data> d;
    engine::Ref<SelecaoCarro> caminhao;

    // Each call adds another binding of the two sliders.
    void openMenu();
    void exitOptions();
    void update() override;

private:
    Data* dados() const;
};

}  // namespace game
