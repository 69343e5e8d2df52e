#pragma once
// The on-foot camera button: switches the rig's virtual camera between the third-person view at 4 m and the
// first-person view at distance 0, and hides the driver's model while the first-person view is on. Each press
// replaces the camera's body, so body settings the scene gave before the first press are not kept.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class VirtualCamera;
}  // namespace engine

namespace game {

class ChangeCamPlayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::Button> btnCamera;
    engine::Ref<engine::VirtualCamera> camPrimeiraPessoa;
    bool primeiraPessoa = false;

    void awake() override;
    void alterarCamera();
    // Active mesh renderers, and skinned ones active or not, so that a skinned part shown later stays hidden.
    void SetPersonagemVisivel(bool visivel);
};

}  // namespace game
