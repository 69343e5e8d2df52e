#pragma once
// The weather system's own menu: `build` makes, once however often it runs, a canvas with a panel holding the
// controls "Cloud Quality Dropdown", "Cloud Type Dropdown", "Sun Shafts Toggle", "Shadows Toggle",
// "Cloud Shadows Toggle", "Time Flow Toggle", a "Time Slider" and the label "Time", fills the fields below with
// them and gives them the system's current values. It adds no listeners: whoever wires the menu (by these names)
// adds the handlers, bound to this menu so that they stop once it is destroyed.
#include "engine/core/Component.h"
#include "engine/sky/WeatherManager.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

class WeatherMenu : public Component {
public:
    Ref<WeatherSystem> system;
    Ref<WeatherManager> manager;

    Ref<Dropdown> cloudQualityDropdown, cloudTypeDropdown;
    Ref<Toggle> sunShaftsToggle, shadowsToggle, cloudShadowsToggle, timeFlowToggle;
    Ref<Text> timeText;
    Ref<Slider> timeSlider;
    Ref<GameObject> menuPanel;

    void build();
    bool built() const { return bool(menuPanel); }

    void onCloudQuality(int position);
    void onCloudType(int position);
    void onSunShafts(bool on);
    // Soft shadows on the sun, moon and lightning lights, or none.
    void onShadows(bool on);
    void onCloudShadows(bool on);
    // On: time flows.
    void onTimeFlow(bool on);
    // The slider runs 0 to 0.995 of the day, shows the current time and sets it when moved.
    void timeSliderStep();
    void setPanelVisible(bool visible);
    void hidePanel() { setPanelVisible(false); }

    // Keeps the time label current ("7:05").
    void update() override;

private:
    void showSystemValues();
};

}  // namespace engine
