#pragma once
// The skin panel: the player types a picture code or pastes a link, and the picture downloaded from the image
// host is laid on the body material the panel paints; the code goes on the current truck, whose save file keeps
// it and whose every new copy downloads it again.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class SelecaoCarro;
class Zeptar_ExampleScript;

class SistemaSkin : public engine::Component {
public:
    std::weak_ptr<engine::Material> materialDestino;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::InputField> codigoInput;
    engine::Ref<Zeptar_ExampleScript> painelPintura;
    engine::Ref<SelecaoCarro> selecao;
    engine::Ref<engine::Button> btnAplicar;

    void start() override;
    void update() override;
    void AplicarSkin();
    engine::Sequence CarregarImagem(std::string codigoImagem);

private:
    void status(const std::string& text);
};

}  // namespace game
