/*
 * Links a slider to the camera's far clipping distance and a label. Listening begins at start,
 * while the range and first values are set half a second later.
 */
#include "game/presentation/RenderizacaoCamera.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

namespace {
constexpr float kNearest = 300;  // metres
constexpr float kFarthest = 1000;
}  // namespace

void RenderizacaoCamera::start() {
    invoke("inicializarCamera", 0.5, [this] { inicializarCamera(); });
    if (slider) slider->onValueChanged.addListener(*this, [this](float v) { AjustarFarClip(v); });
}

void RenderizacaoCamera::inicializarCamera() {
    if (!cameraAlvo) cameraAlvo = engine::Camera::main(scene());
    // Camera and label are also set directly, so both begin at 300 even without a slider.
    if (cameraAlvo) cameraAlvo->farClipPlane = kNearest;
    if (slider) {
        slider->setMinValue(kNearest);
        slider->setMaxValue(kFarthest);
        slider->setValue(kNearest);
    }
    if (textoValor) textoValor->setText("Distância da Câmera: 300m");
}

void RenderizacaoCamera::AjustarFarClip(float valor) {
    if (!cameraAlvo) cameraAlvo = engine::Camera::main(scene());
    if (cameraAlvo) cameraAlvo->farClipPlane = valor;
    // Only the label is rounded: at 450.5 it reads 450m while the camera keeps 450.5.
    if (textoValor)
        textoValor->setText("Distância da Câmera: " + std::to_string(int(engine::math::roundToEven(valor))) + "m");
}

}  // namespace game
