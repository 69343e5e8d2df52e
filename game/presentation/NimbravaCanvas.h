#pragma once
// The weather panel: cloud quality and type, weather, sun shafts, shadows, cloud shadows, the flow of time and
// the time of day, with the temperature and the time. Its set-up is one timed sequence that waits for an
// initialised weather system (with the sky off it keeps waiting); it runs once by itself before the first frame
// and again on each `iniciarUI`, each run adding its listeners and its time refresh once more. The controls act
// on the weather system that exists when they are used, and do nothing while there is none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sky/WeatherManager.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class NimbravaCanvas : public engine::Component {
public:
    static constexpr float kMaxTimeOfDay = 0.995f;
    static constexpr double kTimeRefresh = 0.25;  // seconds

    engine::Ref<engine::Dropdown> cloudQualityDropdown;
    engine::Ref<engine::Dropdown> cloudTypeDropdown;
    engine::Ref<engine::Dropdown> weatherDropdown;
    engine::Ref<engine::Toggle> sunShaftsToggle;
    engine::Ref<engine::Toggle> shadowsToggle;
    engine::Ref<engine::Toggle> cloudShadowsToggle;
    engine::Ref<engine::Toggle> timeFlowToggle;
    engine::Ref<engine::Slider> timeSlider;
    engine::Ref<engine::Text> temperatureText;
    engine::Ref<engine::Text> timeText;

    void start() override;
    void iniciarUI();

    // "{0}°" and "{0}:{1:00}".
    static std::string temperatureLabel(int degrees);
    static std::string timeLabel(int hour, int minute);

private:
    engine::Sequence setUp();
    engine::WeatherSystem* system();
    engine::WeatherManager* manager();
    void setUpDropdowns(engine::WeatherSystem& w);
    void setUpToggles(engine::WeatherSystem& w);
    void setUpSlider(engine::WeatherSystem& w);
    // The hour listeners of one set-up, on the system followed now.
    void listenToHours(engine::WeatherSystem& w);
    // Moves every set-up's hour listeners to a weather system that replaced the followed one.
    void follow(engine::WeatherSystem& w);
    void refreshTime();
    void refreshTemperature();

    // For each dropdown position, the weather list position it stands for (empty entries are left out).
    std::vector<int> weatherPositions_;
    engine::Ref<engine::WeatherSystem> followed_;
    int setUps_ = 0;
};

}  // namespace game
