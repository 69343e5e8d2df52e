/*
 * Builds the contents of the paint tab: two panels from the same function, one for the body and
 * one for the glass, and the skin panel under them. The pointers to the two bindings and the skin
 * component go back in a PaintScene, through which later wiring reaches them. Positions count from
 * the parent's centre to the widget's centre.
 */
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

constexpr int kCodeLimit = 300;  // characters: a pasted link fits

// Laid out for one 840 x 700 tab of the workshop menu: the two paint panels side by side, the skin panel below,
// clear of the menu's save button under the tab's bottom right.
Zeptar_ExampleScript* paintPanel(GameObject& page, const std::string& name, const std::string& title, float x) {
    // With x at -212 and 212 and a width of 410, the panels span -417 to -7 and 7 to 417, inside
    // the tab's 420 either side. They reach down to 95 - 250 = -155.
    GameObject* panel = widgets::panel(page, name, {x, 95}, {410, 500}, widgets::colours::card);
    widgets::label(*panel, "Titulo", {0, 220}, {380, 44}, title, 28);
    GameObject* pickerObject = widgets::panel(*panel, "Tintwell", {0, 60}, {360, 220}, engine::Color(0, 0, 0, 0));
    auto* picker = pickerObject->addComponent<Tintwell>();
    picker->hexField = widgets::inputField(*panel, "Hex", {0, -80}, {200, 44}, "#RRGGBB");
    auto* binding = panel->addComponent<Zeptar_ExampleScript>();
    // Picker and binding refer to each other, so both must exist before either link is set.
    binding->zeptar = picker;
    picker->colorCar = binding;
    widgets::label(*panel, "MetallicTexto", {-125, -145}, {130, 40}, "Metálico", 22);
    binding->metallicSlider = widgets::slider(*panel, "Metallic", {60, -145}, {230, 28}, 0, 1, 0);
    widgets::label(*panel, "SmoothnessTexto", {-125, -205}, {130, 40}, "Brilho", 22);
    binding->smoothnessSlider = widgets::slider(*panel, "Smoothness", {60, -205}, {230, 28}, 0, 1, 0);
    return binding;
}

SistemaSkin* skinPanel(GameObject& page) {
    // Spans -160 to -290: 5 units under the paint panels.
    GameObject* panel = widgets::panel(page, "PainelSkin", {0, -225}, {834, 130}, widgets::colours::card);
    widgets::label(*panel, "Titulo", {-360, 25}, {100, 44}, "Skin", 28);
    auto* skins = panel->addComponent<SistemaSkin>();
    skins->codigoInput = widgets::inputField(*panel, "Codigo", {-60, 25}, {480, 52}, "Código ou link da imagem");
    skins->codigoInput->characterLimit = kCodeLimit;
    skins->btnAplicar =
        widgets::button(*panel, "BtnAplicar", {300, 25}, {180, 52}, "Aplicar", widgets::colours::button);
    skins->statusText = widgets::label(*panel, "Status", {0, -35}, {780, 50}, "", 24);
    return skins;
}

}  // namespace

PaintScene buildPaintScene(engine::Scene&, GameObject& parent) {
    PaintScene p;
    p.page = &parent;
    p.pinturaCaminhao = paintPanel(parent, "PainelPinturaCaminhao", "Pintura", -212);
    p.pinturaVidro = paintPanel(parent, "PainelPinturaVidro", "Vidros", 212);
    p.skins = skinPanel(parent);
    // The skin panel is tied to the body's paint binding, not the glass one.
    p.skins->painelPintura = p.pinturaCaminhao;
    return p;
}

}  // namespace game
