/*
 * Binds the panel's dropdowns, toggles and slider to the scene's weather system. A sequence waits
 * for an initialised system, copies its values into the widgets and only then attaches the
 * listeners. User changes go out through those listeners, which look the system or its manager up
 * again at the moment of use. The time comes back through a repeating refresh, and the temperature
 * and slider position through listeners on the system's hour change. The same refresh notices when
 * another system has replaced the followed one.
 */
#include "game/presentation/NimbravaCanvas.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

// The key of this panel's hour listeners, so they can be moved from one weather system to the next.
constexpr const char* kHourKey = "NimbravaCanvas";

// Order is kept and nothing is skipped, so for the two cloud dropdowns a position is also the list
// index and can go straight to the manager.
template <class List>
std::vector<std::string> names(const List& list) {
    std::vector<std::string> out;
    for (const auto& entry : list) out.push_back(entry.name);
    return out;
}

}  // namespace

void NimbravaCanvas::start() { iniciarUI(); }

void NimbravaCanvas::iniciarUI() { startSequence(setUp()); }

std::string NimbravaCanvas::temperatureLabel(int degrees) { return std::to_string(degrees) + "°"; }

// The hour is not padded but the minute is: 7 and 5 give "7:05". snprintf cuts off a minute too
// long for the buffer instead of writing past it.
std::string NimbravaCanvas::timeLabel(int hour, int minute) {
    char two[8];
    std::snprintf(two, sizeof two, "%02d", minute);
    return std::to_string(hour) + ":" + two;
}

engine::WeatherSystem* NimbravaCanvas::system() { return engine::WeatherSystem::find(scene()); }

// The manager is looked for on the weather system's own object, so it is null when either of the
// two is absent.
engine::WeatherManager* NimbravaCanvas::manager() {
    engine::WeatherSystem* w = system();
    return w ? w->gameObject().getComponent<engine::WeatherManager>() : nullptr;
}

// The order of follow, listenToHours and the count matters. On the first run setUps_ is 0, so
// follow adds nothing and listenToHours adds this run's pair. On a second run with a new system,
// follow re-adds the one earlier pair, listenToHours adds the second, and the count becomes 2.
// Counting first would make follow add this run's pair as well.
engine::Sequence NimbravaCanvas::setUp() {
    co_await engine::until([this] {
        engine::WeatherSystem* w = system();
        return w && w->initialised();
    });
    engine::WeatherSystem& w = *system();
    setUpDropdowns(w);
    setUpToggles(w);
    setUpSlider(w);
    if (temperatureText) temperatureText->setText(temperatureLabel(w.temperature()));
    if (timeText) timeText->setText(timeLabel(w.hour(), w.minute()));
    follow(w);
    listenToHours(w);
    ++setUps_;
    refreshTime();
    invokeRepeating("refreshTime", kTimeRefresh, kTimeRefresh, [this] { refreshTime(); });
}

// Each dropdown gets its value before its listener, so the set-up itself changes nothing.
void NimbravaCanvas::setUpDropdowns(engine::WeatherSystem& w) {
    if (cloudQualityDropdown) {
        cloudQualityDropdown->clearOptions();
        cloudQualityDropdown->addOptions(names(w.cloudQualities));
        cloudQualityDropdown->setValueWithoutNotify(w.cloudQuality());
        cloudQualityDropdown->onValueChanged.addListener(*this, [this](int p) {
            if (auto* m = manager()) m->setCloudQuality(p);
        });
    }
    if (cloudTypeDropdown) {
        cloudTypeDropdown->clearOptions();
        cloudTypeDropdown->addOptions(names(w.cloudTypes));
        cloudTypeDropdown->setValueWithoutNotify(w.cloudType());
        cloudTypeDropdown->onValueChanged.addListener(*this, [this](int p) {
            if (auto* m = manager()) m->setCloudType(p);
        });
    }
    if (!weatherDropdown) return;
    weatherDropdown->clearOptions();
    weatherPositions_.clear();
    std::vector<std::string> shown;
    for (size_t i = 0; i < w.weatherTypes.size(); ++i) {
        // Unnamed types get no row, so rows and list indices drift apart: for "A", "", "B" the map
        // is {0, 2}, and picking row 1 asks for weather 2.
        if (w.weatherTypes[i].name.empty()) continue;
        weatherPositions_.push_back(int(i));
        shown.push_back(w.weatherTypes[i].name);
    }
    weatherDropdown->addOptions(shown);
    // Translates back from list index to row. A current weather without a row shows row 0, and the
    // system is left as it is.
    auto at = std::find(weatherPositions_.begin(), weatherPositions_.end(), w.currentWeather());
    weatherDropdown->setValueWithoutNotify(at == weatherPositions_.end() ? 0 : int(at - weatherPositions_.begin()));
    // The map is captured by copy, so this listener keeps the rows it was built with even when a
    // later set-up refills weatherPositions_.
    weatherDropdown->onValueChanged.addListener(*this, [this, positions = weatherPositions_](int p) {
        if (p < 0 || size_t(p) >= positions.size()) return;
        if (auto* m = manager()) m->changeWeather(positions[size_t(p)]);
    });
}

void NimbravaCanvas::setUpToggles(engine::WeatherSystem& w) {
    if (sunShaftsToggle) {
        // Shown on whatever the system's own setting; the toggle's first change sets it.
        sunShaftsToggle->setIsOnWithoutNotify(true);
        sunShaftsToggle->onValueChanged.addListener(*this, [this](bool on) {
            if (auto* m = manager()) m->setSunShafts(on);
        });
    }
    if (shadowsToggle) {
        // Hard shadows also show as on; switching off and on again ends with Soft.
        shadowsToggle->setIsOnWithoutNotify(w.shadowType() != engine::Light::Shadows::None);
        shadowsToggle->onValueChanged.addListener(*this, [this](bool on) {
            if (auto* s = system()) s->setShadowType(on ? engine::Light::Shadows::Soft : engine::Light::Shadows::None);
        });
    }
    if (cloudShadowsToggle) {
        cloudShadowsToggle->setIsOnWithoutNotify(w.cloudShadows);
        cloudShadowsToggle->onValueChanged.addListener(*this, [this](bool on) {
            if (auto* s = system()) s->cloudShadows = on;
        });
    }
    if (timeFlowToggle) {
        // On: time stands still.
        timeFlowToggle->setIsOnWithoutNotify(!w.timeFlow);
        timeFlowToggle->onValueChanged.addListener(*this, [this](bool on) {
            if (auto* s = system()) s->timeFlow = !on;
        });
    }
}

void NimbravaCanvas::setUpSlider(engine::WeatherSystem& w) {
    if (!timeSlider) return;
    // The range comes before the value, so the value is placed within its final limits.
    timeSlider->setMaxValue(kMaxTimeOfDay);
    timeSlider->setValueWithoutNotify(w.timeOfDay());
    timeSlider->onValueChanged.addListener(*this, [this](float v) {
        if (auto* s = system()) s->setTimeOfDay(v);
    });
}

void NimbravaCanvas::listenToHours(engine::WeatherSystem& w) {
    // Moved without notifying, or the clock's own progress would be written back through
    // setTimeOfDay. Both listeners share the key that follow passes to remove.
    w.hourChanged.add(*this, kHourKey, [this](int) {
        engine::WeatherSystem* s = system();
        if (s && timeSlider) timeSlider->setValueWithoutNotify(s->timeOfDay());
    });
    w.hourChanged.add(*this, kHourKey, [this](int) { refreshTemperature(); });
}

void NimbravaCanvas::follow(engine::WeatherSystem& w) {
    // refreshTime calls this every quarter second, so the usual case of an unchanged system leaves
    // at once.
    if (followed_.get() == &w) return;
    if (followed_) followed_->hourChanged.remove(kHourKey);
    followed_ = &w;
    // One pair per finished set-up: with setUps_ at 2, the new system gets four listeners.
    for (int i = 0; i < setUps_; ++i) listenToHours(w);
}

// With no system the last time stays on display, and a replacement is picked up at the next
// refresh.
void NimbravaCanvas::refreshTime() {
    engine::WeatherSystem* w = system();
    if (!w) return;
    follow(*w);
    if (timeText) timeText->setText(timeLabel(w->hour(), w->minute()));
}

void NimbravaCanvas::refreshTemperature() {
    engine::WeatherSystem* w = system();
    if (w && temperatureText) temperatureText->setText(temperatureLabel(w->temperature()));
}

}  // namespace game
