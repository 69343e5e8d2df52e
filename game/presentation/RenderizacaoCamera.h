#pragma once
// The view distance of the settings panel: the camera's far clipping distance from a slider of 300 to 1000
// metres, starting at 300 each run (0.5 s after start). Not stored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class RenderizacaoCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> cameraAlvo;  // empty: the main camera
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> textoValor;

    void start() override;

    void inicializarCamera();
    // Metres. A change before the camera is known looks the main camera up; with none, only the label follows.
    void AjustarFarClip(float valor);
};

}  // namespace game
