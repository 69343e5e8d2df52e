/*
 * The weather menu's controls are found by object name, stored in the menu and tied to its
 * handlers. The order matters: build() runs before the lookups, and hidePanel() after them,
 * because found() skips inactive objects.
 */
#include "game/presentation/NimbravaButtons.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

// The first active object of that name in the scene, depth first.
template <class T>
T* found(engine::Scene& scene, std::string_view name) {
    T* widget = nullptr;
    scene.walk(
        [&](engine::GameObject& g) {
            if (!g.activeInHierarchy() || g.name() != name) return true;
            // The walk stops at the first active name match even if it has no T; the result is
            // then null and a later namesake is not tried.
            widget = g.getComponent<T>();
            return false;
        },
        false);
    return widget;
}

template <class T, class Handler>
void wire(engine::WeatherMenu& menu, engine::Ref<T>& control, std::string_view name, Handler handler) {
    T* widget = found<T>(menu.scene(), name);
    // Without a matching widget the menu's reference keeps its old value and no handler is bound.
    if (!widget) return;
    control = widget;
    // The generic parameter lets one helper serve dropdowns and toggles alike. The menu is
    // captured by reference, so it must outlive any call of this listener.
    widget->onValueChanged.addListener(menu, [&menu, handler](auto value) { (menu.*handler)(value); });
}

}  // namespace

void incializarBotoesNimbrava(engine::WeatherMenu& menu) {
    using M = engine::WeatherMenu;
    menu.build();
    wire(menu, menu.cloudQualityDropdown, "Cloud Quality Dropdown", &M::onCloudQuality);
    wire(menu, menu.cloudTypeDropdown, "Cloud Type Dropdown", &M::onCloudType);
    wire(menu, menu.sunShaftsToggle, "Sun Shafts Toggle", &M::onSunShafts);
    wire(menu, menu.shadowsToggle, "Shadows Toggle", &M::onShadows);
    wire(menu, menu.cloudShadowsToggle, "Cloud Shadows Toggle", &M::onCloudShadows);
    wire(menu, menu.timeFlowToggle, "Time Flow Toggle", &M::onTimeFlow);
    // The time label takes no input, so it is stored without a listener.
    if (auto* time = found<engine::Text>(menu.scene(), "Time")) menu.timeText = time;
    menu.hidePanel();
    menu.timeSliderStep();
}

}  // namespace game
