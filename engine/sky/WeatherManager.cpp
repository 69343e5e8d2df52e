/*
 * Forwards the cloud and sun-shaft settings to the weather system and runs changes of weather. A
 * change takes the values now shown as its start and the target's as its end, so one begun in
 * mid-transition goes on from the blended values without a jump. Each update then counts the
 * remaining time down and writes the blend into the system.
 */
#include "engine/sky/WeatherManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void WeatherManager::setCloudQuality(int position) {
    if (system) system->setCloudQuality(position);
}

void WeatherManager::setCloudType(int position) {
    if (system) system->setCloudType(position);
}

void WeatherManager::setSunShafts(bool on) {
    if (system) system->sunShafts = on;
}

void WeatherManager::changeWeather(int position) {
    WeatherSystem* s = system.get();
    if (!s || position < 0 || position >= int(s->weatherTypes.size())) return;
    s->setCurrentWeather(position);
    from_ = s->weatherParameters();
    to_ = s->weatherTypes[size_t(position)].parameters;
    duration_ = std::max(0.0f, transitionSeconds);
    remaining_ = duration_;
    // A zero or negative transition applies the target here, because update returns at once when
    // no time remains.
    if (remaining_ <= 0) s->setWeatherParameters(to_);
}

void WeatherManager::changeWeather(const WeatherType& type) {
    WeatherSystem* s = system.get();
    if (!s) return;
    auto it = std::find_if(s->weatherTypes.begin(), s->weatherTypes.end(),
                           [&](const WeatherType& w) { return w.name == type.name; });
    if (it != s->weatherTypes.end()) return changeWeather(int(it - s->weatherTypes.begin()));
    from_ = s->weatherParameters();
    to_ = type.parameters;
    duration_ = remaining_ = std::max(0.0f, transitionSeconds);
    if (remaining_ <= 0) s->setWeatherParameters(to_);
}

void WeatherManager::update() {
    WeatherSystem* s = system.get();
    if (!s || remaining_ <= 0) return;
    remaining_ = std::max(0.0f, remaining_ - engine().time().deltaTime);
    // With 8 s set and 2 s left, the blend factor is 1 - 2 / 8 = 0.75.
    s->setWeatherParameters(remaining_ <= 0 ? to_ : WeatherParameters::lerp(from_, to_, 1 - remaining_ / duration_));
}

}  // namespace engine
