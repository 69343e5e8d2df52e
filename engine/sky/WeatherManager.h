#pragma once
// Changes what the weather system shows: cloud quality and type by list position, sun shafts, and the weather
// with a transition that blends every weather value from the current ones to the target's over
// `transitionSeconds` of game time, ending exactly on the target.
#include "engine/core/Component.h"
#include "engine/sky/WeatherSystem.h"

namespace engine {

class WeatherManager : public Component {
public:
    Ref<WeatherSystem> system;
    float transitionSeconds = 8;

    void setCloudQuality(int position);
    void setCloudType(int position);
    void setSunShafts(bool on);
    // The entry at `position` of the system's list; a position outside it is ignored.
    void changeWeather(int position);
    // A weather given by value: the system's entry of the same name when there is one.
    void changeWeather(const WeatherType& type);
    bool transitioning() const { return remaining_ > 0; }

    void update() override;

private:
    WeatherParameters from_, to_;
    float remaining_ = 0;
    float duration_ = 0;
};

}  // namespace engine
