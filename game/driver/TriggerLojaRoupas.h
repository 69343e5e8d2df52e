#pragma once
// The clothes shop zone. While the driver stands in it the shop's browse and save buttons act on that driver's
// clothes; the bindings carry one key so that leaving removes exactly these. Leaving does not close an open menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class HUDGame;
class HudLojaRoupa;

class TriggerLojaRoupas : public engine::Component {
public:
    static constexpr const char* kBindingKey = "TriggerLojaRoupas";

    engine::Ref<engine::GameObject> Message;
    engine::Ref<engine::Button> Btn_Open_Menu;
    engine::Ref<HUDGame> hudgame;
    engine::Ref<HudLojaRoupa> hudCloth;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::GameObject> cameraPersonagem;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void OpenMenu(bool aberto);

private:
    void bindSelectors(engine::GameObject& driver);
    void unbindSelectors(engine::GameObject& driver);
    void bindExit();
};

}  // namespace game
