#pragma once
// The time of day, the date and the weather, and the sky they make. A copy of the weather template (see
// WeatherTemplate) runs it: its clock reads the start time and date as soon as the copy is made, time flows by
// `dayLength` seconds a game day, the hour-changed event fires once for each change of the whole hour, and every
// frame it aims its sun and moon lights, sets the render settings' sky, ambient light, fog and sun (putting the
// settings' own values back when it is destroyed), fills the sky drawing values, moves the rain around the main
// camera and flashes its lightning light in storms. Found by type in the scene; there is no static instance.
// Only one copy should exist at a time: each keeps the render settings it found when it was enabled.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/sky/Calendar.h"
#include "engine/sky/Lightning.h"
#include "engine/sky/SkyModel.h"
#include "engine/sky/WeatherType.h"

namespace engine {

class Texture;

class WeatherSystem : public Component {
public:
    // Start time and date, read when the copy is made.
    int startHour = 12;
    int startMinute = 0;
    Date startDate{1, 1, 2025};
    int startWeather = 0;  // position in weatherTypes

    float dayLength = 1440;  // seconds of game time per game day (one minute of play per game hour)
    bool timeFlow = true;
    bool cloudShadows = true;
    bool sunShafts = true;
    uint64_t lightningSeed = 1;

    std::vector<CloudQuality> cloudQualities = defaultCloudQualities();
    std::vector<CloudType> cloudTypes = defaultCloudTypes();
    // Entries without a name are dropped when the copy is made, so positions match a list of names.
    std::vector<WeatherType> weatherTypes = defaultWeatherTypes();

    Ref<Light> sun, moon, lightning;
    Ref<ParticleSystem> rain;  // placed above the main camera; its emission follows the weather's rain

    // The new whole hour, 0..23.
    Event<int> hourChanged;

    int hour() const { return minuteOfDay() / 60; }
    int minute() const { return minuteOfDay() % 60; }
    int day() const { return date_.day; }
    int month() const { return date_.month; }
    int year() const { return date_.year; }
    // Degrees Celsius, the weather's mean with a daily swing (warmest at 15:00).
    int temperature() const;
    float timeOfDay() const { return float(time_); }
    // Wraps into [0, 1); a value that is not finite is ignored with a warning. Never changes the date.
    void setTimeOfDay(float fraction);
    bool initialised() const { return initialised_; }

    // The scene's first weather system on an active object, as findObjectOfType finds it. While no weather
    // system of the scene has woken (a copy never made active has not) there is none, and the scene is not
    // walked: a panel waiting for one asks every frame while the sky is off.
    static WeatherSystem* find(Scene& scene);

    int cloudQuality() const { return cloudQuality_; }
    int cloudType() const { return cloudType_; }
    // Clamped to the lists.
    void setCloudQuality(int position);
    void setCloudType(int position);
    int currentWeather() const { return weather_; }
    const WeatherParameters& weatherParameters() const { return parameters_; }
    // Used by the manager: the current weather's position and the (possibly blending) values.
    void setCurrentWeather(int position) { weather_ = position; }
    void setWeatherParameters(const WeatherParameters& p) { parameters_ = p; }

    // The sun light's shadow type; setting it sets the sun, moon and lightning lights alike.
    Light::Shadows shadowType() const;
    void setShadowType(Light::Shadows type);

    const SkyLook& look() const { return look_; }
    const Lightning& lightningFlashes() const { return flashes_; }
    const std::shared_ptr<Texture>& cloudTexture() const { return cloudTexture_; }

    static std::vector<CloudQuality> defaultCloudQualities();
    static std::vector<CloudType> defaultCloudTypes();
    static std::vector<WeatherType> defaultWeatherTypes();

    void awake() override;
    // The render settings' own sky, ambient light, fog and sun are kept while the system is enabled and put back
    // when it is disabled or destroyed; the sky drawing is switched off with them.
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct SavedLook {
        Color skyColor, ambientColor, fogColor;
        bool fog = false;
        RenderSettings::FogMode fogMode = RenderSettings::FogMode::ExponentialSquared;
        float fogDensity = 0;
        Ref<Light> sun;
    };

    int minuteOfDay() const;
    void advance(double days);
    void noteHour();
    void applyLook(float dt);
    void aimLights();
    void applyRenderSettings();
    void fillDrawing();
    void placeRain();

    double time_ = 0;  // fraction of the day
    Date date_;
    int lastHour_ = -1;
    int cloudQuality_ = 1;
    int cloudType_ = 0;
    int weather_ = 0;
    WeatherParameters parameters_;
    SkyLook look_;
    Lightning flashes_;
    Vec2 cloudOffset_;
    std::shared_ptr<Texture> cloudTexture_;
    int textureQuality_ = -1;
    SavedLook saved_;
    bool captured_ = false;
    bool initialised_ = false;
};

}  // namespace engine
