/*
 * Passes slider movements and picked colours on to the paint material, locking the weak pointer at
 * each call, so that once the material has expired the call does nothing.
 */
#include "game/workshop/Zeptar_ExampleScript.h"

namespace game {

// Either slider may be unset; its listener is then left out.
void Zeptar_ExampleScript::start() {
    if (metallicSlider) metallicSlider->onValueChanged.addListener(*this, [this](float v) { UpdateMetallic(v); });
    if (smoothnessSlider)
        smoothnessSlider->onValueChanged.addListener(*this, [this](float v) { UpdateSmoothness(v); });
}

void Zeptar_ExampleScript::OnChangeColor(engine::Color co) {
    auto m = material.lock();
    if (!m) return;
    m->color = engine::Color(co.r, co.g, co.b, m->color.a);
}

void Zeptar_ExampleScript::UpdateMetallic(float value) {
    if (auto m = material.lock()) m->setFloat("_Metallic", value);
}

void Zeptar_ExampleScript::UpdateSmoothness(float value) {
    if (auto m = material.lock()) m->setFloat("_Smoothness", value);
}

}  // namespace game
