/*
 * Builds the weather controls in code and carries their changes to the weather. The helpers each
 * make one kind of element, and build places them by row, keeps them in the menu's fields and ends
 * by showing the system's values. The handlers send cloud quality, cloud type and sun shafts
 * through the manager and write shadows, cloud shadows and time flow straight to the system. The
 * time slider gets its range, value and listener in a separate step, which does nothing until the
 * slider and the system are set.
 */
#include "engine/sky/WeatherMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// 0.995 of a day is minute 1432, so the slider's far end reads 23:52.
constexpr float kMaxTimeOfDay = 0.995f;  // the slider never reaches the next midnight
constexpr float kRow = 56;               // canvas units per control row

GameObject* element(Scene& scene, GameObject* parent, const std::string& name, int row, Vec2 size) {
    GameObject* g = scene.createObject(name, parent);
    // Row 0 sits at y = -40 and row 7 at -40 - 56 * 7 = -432, inside the panel's height of 500.
    // Controls 44 high leave gaps of 12 between rows.
    g->addComponent<RectTransform>()->place({0.5f, 1}, {0, -40 - kRow * float(row)}, size);
    return g;
}

Text* caption(Scene& scene, GameObject* parent, const std::string& text) {
    GameObject* g = scene.createObject("Label", parent);
    g->addComponent<RectTransform>()->stretch(4);
    auto* t = g->addComponent<Text>();
    t->setText(text);
    t->fontSize = 20;
    t->color = Color::white();
    t->alignment = TextAnchor::MiddleLeft;
    return t;
}

Dropdown* dropdown(Scene& scene, GameObject* panel, const std::string& name, int row) {
    GameObject* g = element(scene, panel, name, row, {320, 44});
    g->addComponent<Image>()->color = {0.2f, 0.22f, 0.26f};
    auto* d = g->addComponent<Dropdown>();
    d->captionText = caption(scene, g, "");
    return d;
}

Toggle* toggle(Scene& scene, GameObject* panel, const std::string& name, const std::string& label, int row) {
    GameObject* g = element(scene, panel, name, row, {320, 44});
    g->addComponent<Image>()->color = {0.2f, 0.22f, 0.26f};
    GameObject* mark = scene.createObject("Checkmark", g);
    mark->addComponent<RectTransform>()->place({0, 0.5f}, {22, 0}, {28, 28});
    auto* markImage = mark->addComponent<Image>();
    markImage->color = {0.3f, 0.8f, 0.4f};
    auto* t = g->addComponent<Toggle>();
    t->checkmark = markImage;
    // The leading spaces move the left-aligned text clear of the checkmark at the left edge.
    caption(scene, g, "      " + label);
    return t;
}

}  // namespace

void WeatherMenu::build() {
    // The panel field doubles as the built mark, so a second call adds no second canvas.
    if (built()) return;
    Scene& s = scene();
    GameObject* canvasObject = s.createObject("Weather Menu Canvas", &gameObject());
    canvasObject->addComponent<Canvas>()->sortOrder = 50;
    GameObject* panel = s.createObject("Weather Menu Panel", canvasObject);
    panel->addComponent<RectTransform>()->place({1, 1}, {-200, -260}, {360, 500});
    panel->addComponent<Image>()->color = {0.08f, 0.09f, 0.11f, 0.85f};
    menuPanel = panel;

    cloudQualityDropdown = dropdown(s, panel, "Cloud Quality Dropdown", 0);
    cloudTypeDropdown = dropdown(s, panel, "Cloud Type Dropdown", 1);
    sunShaftsToggle = toggle(s, panel, "Sun Shafts Toggle", "Sun shafts", 2);
    shadowsToggle = toggle(s, panel, "Shadows Toggle", "Shadows", 3);
    cloudShadowsToggle = toggle(s, panel, "Cloud Shadows Toggle", "Cloud shadows", 4);
    timeFlowToggle = toggle(s, panel, "Time Flow Toggle", "Time flow", 5);
    GameObject* sliderObject = element(s, panel, "Time Slider", 6, {320, 24});
    sliderObject->addComponent<Image>()->color = {0.25f, 0.25f, 0.25f};
    GameObject* handle = s.createObject("Handle", sliderObject);
    handle->addComponent<RectTransform>()->place({0, 0.5f}, {0, 0}, {16, 32});
    handle->addComponent<Image>()->color = Color::white();
    timeSlider = sliderObject->addComponent<Slider>();
    timeSlider->handleRect = handle->getComponent<RectTransform>();
    auto* time = element(s, panel, "Time", 7, {320, 44})->addComponent<Text>();
    time->fontSize = 22;
    time->color = Color::white();
    time->alignment = TextAnchor::MiddleCenter;
    timeText = time;
    // Comes last because it writes into the dropdowns and toggles made above.
    showSystemValues();
}

void WeatherMenu::showSystemValues() {
    WeatherSystem* w = system.get();
    if (!w) return;
    // Works for both lists because their entries each have a name. Old options are cleared first
    // so that refilling does not repeat them, and the value is set once its option exists. Setting
    // it without notifying keeps a mere display of the state from running the change handlers.
    auto fill = [](Dropdown* d, const auto& list, int value) {
        if (!d) return;
        d->clearOptions();
        for (const auto& entry : list) d->addOption(entry.name);
        d->setValueWithoutNotify(value);
    };
    fill(cloudQualityDropdown.get(), w->cloudQualities, w->cloudQuality());
    fill(cloudTypeDropdown.get(), w->cloudTypes, w->cloudType());
    if (sunShaftsToggle) sunShaftsToggle->setIsOnWithoutNotify(w->sunShafts);
    // Any shadow type but None shows as on, while switching the toggle on through onShadows sets
    // Soft.
    if (shadowsToggle) shadowsToggle->setIsOnWithoutNotify(w->shadowType() != Light::Shadows::None);
    if (cloudShadowsToggle) cloudShadowsToggle->setIsOnWithoutNotify(w->cloudShadows);
    if (timeFlowToggle) timeFlowToggle->setIsOnWithoutNotify(w->timeFlow);
}

void WeatherMenu::onCloudQuality(int position) {
    if (manager) manager->setCloudQuality(position);
}

void WeatherMenu::onCloudType(int position) {
    if (manager) manager->setCloudType(position);
}

void WeatherMenu::onSunShafts(bool on) {
    if (manager) manager->setSunShafts(on);
}

void WeatherMenu::onShadows(bool on) {
    if (system) system->setShadowType(on ? Light::Shadows::Soft : Light::Shadows::None);
}

void WeatherMenu::onCloudShadows(bool on) {
    if (system) system->cloudShadows = on;
}

void WeatherMenu::onTimeFlow(bool on) {
    if (system) system->timeFlow = on;
}

// May be called again: the range and time are refreshed, and the listener is removed by its name
// before it is added, so one move of the slider does not set the time twice.
void WeatherMenu::timeSliderStep() {
    Slider* slider = timeSlider.get();
    if (!slider || !system) return;
    slider->setMinValue(0);
    slider->setMaxValue(kMaxTimeOfDay);
    slider->setValueWithoutNotify(system->timeOfDay());
    slider->onValueChanged.removeListener("weather time");
    slider->onValueChanged.addListener(*this, "weather time", [this](float v) {
        // Checked again here because the slider may move long after this step ran, when the system
        // may be gone.
        if (system) system->setTimeOfDay(v);
    });
}

void WeatherMenu::setPanelVisible(bool visible) {
    if (menuPanel) menuPanel->setActive(visible);
}

void WeatherMenu::update() {
    if (!timeText || !system) return;
    int m = system->minute();
    // The extra zero pads minutes below ten: hour 7 and minute 5 give "7:05", while the hour stays
    // unpadded.
    timeText->setText(std::to_string(system->hour()) + (m < 10 ? ":0" : ":") + std::to_string(m));
}

}  // namespace engine
