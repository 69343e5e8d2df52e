#pragma once
// The paint part of the scene: the body and glass paint panels (a colour picker with its hex field, metallic
// and smoothness sliders, and the binding the HUD points at the current truck) and the skin panel, on the
// workshop menu's paint tab. The dealership the skin panel reads and the HUD binding that points the paint
// bindings at the truck are set in the wiring step.
#include "engine/core/Scene.h"

namespace game {

class SistemaSkin;
class Zeptar_ExampleScript;

struct PaintScene {
    engine::GameObject* page = nullptr;
    Zeptar_ExampleScript* pinturaCaminhao = nullptr;
    Zeptar_ExampleScript* pinturaVidro = nullptr;
    SistemaSkin* skins = nullptr;
};

// `parent` is the workshop menu's paint tab.
PaintScene buildPaintScene(engine::Scene& scene, engine::GameObject& parent);

}  // namespace game
