#pragma once
// The message pop-up: on a copy of the template, it closes with its button and shows `mensagem` every frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class Mensagem : public engine::Component {
public:
    engine::Ref<engine::Text> txtMsg;
    std::string mensagem;
    engine::Ref<engine::Button> btnFechar;

    // Binds btnFechar to fechar.
    void awake() override;
    void update() override;

    // Destroys the pop-up that carries this component.
    void fechar();
    void destroyMensagem(engine::GameObject* m);
};

}  // namespace game
