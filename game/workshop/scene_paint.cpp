#include "game/workshop/scene_paint.h"

#include <string>

#include "game/presentation/SceneWidgets.h"
#include "game/workshop/SistemaSkin.h"
#include "game/workshop/Tintwell.h"
#include "game/workshop/Zeptar_ExampleScript.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kColumn = 470;  // between the panels' centres
constexpr int kCodeLimit = 300;  // characters: a pasted link fits

Zeptar_ExampleScript* paintPanel(GameObject& page, const std::string& name, const std::string& title, float x) {
    GameObject* panel = widgets::panel(page, name, {x, 0}, {440, 520}, widgets::colours::card);
    widgets::label(*panel, "Titulo", {0, 230}, {400, 44}, title, 30);
    GameObject* pickerObject = widgets::panel(*panel, "Tintwell", {0, 70}, {380, 240}, engine::Color(0, 0, 0, 0));
    auto* picker = pickerObject->addComponent<Tintwell>();
    picker->hexField = widgets::inputField(*panel, "Hex", {0, -80}, {200, 48}, "#RRGGBB");
    auto* binding = panel->addComponent<Zeptar_ExampleScript>();
    binding->zeptar = picker;
    picker->colorCar = binding;
    widgets::label(*panel, "MetallicTexto", {-120, -140}, {140, 40}, "Metálico", 24);
    binding->metallicSlider = widgets::slider(*panel, "Metallic", {70, -140}, {240, 28}, 0, 1, 0);
    widgets::label(*panel, "SmoothnessTexto", {-120, -200}, {140, 40}, "Brilho", 24);
    binding->smoothnessSlider = widgets::slider(*panel, "Smoothness", {70, -200}, {240, 28}, 0, 1, 0);
    return binding;
}

SistemaSkin* skinPanel(GameObject& page, float x) {
    GameObject* panel = widgets::panel(page, "PainelSkin", {x, 0}, {440, 520}, widgets::colours::card);
    widgets::label(*panel, "Titulo", {0, 230}, {400, 44}, "Skin", 30);
    auto* skins = panel->addComponent<SistemaSkin>();
    skins->codigoInput = widgets::inputField(*panel, "Codigo", {0, 100}, {400, 56}, "Código ou link da imagem");
    skins->codigoInput->characterLimit = kCodeLimit;
    skins->btnAplicar = widgets::button(*panel, "BtnAplicar", {0, 10}, {240, 64}, "Aplicar", widgets::colours::button);
    skins->statusText = widgets::label(*panel, "Status", {0, -80}, {400, 60}, "", 24);
    return skins;
}

}  // namespace

PaintScene buildPaintScene(engine::Scene&, GameObject& parent) {
    PaintScene p;
    p.page = widgets::panel(parent, "PaginaPintura", {0, 0}, {3 * kColumn, 540}, engine::Color(0, 0, 0, 0));
    p.pinturaCaminhao = paintPanel(*p.page, "PainelPinturaCaminhao", "Pintura", -kColumn);
    p.pinturaVidro = paintPanel(*p.page, "PainelPinturaVidro", "Vidros", 0);
    p.skins = skinPanel(*p.page, kColumn);
    p.skins->painelPintura = p.pinturaCaminhao;
    p.page->setActive(false);
    return p;
}

}  // namespace game
