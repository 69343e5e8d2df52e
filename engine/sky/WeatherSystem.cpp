/*
 * Keeps the game clock and turns the time and the weather values into lights, render settings, sky
 * drawing values and rain. Waking cleans the weather list and sets the clock; enabling saves the
 * render settings before the first look overwrites them, and disabling puts them back. Each update
 * advances the clock if time flows, then computes one look and one lightning step that the lights,
 * settings and drawing share. Changes of hour from flowing or set time pass through one check,
 * which raises the event.
 */
#include "engine/sky/WeatherSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WokenComponents.h"
#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/SkyDrawing.h"
#include "engine/sky/CloudNoise.h"

namespace engine {
namespace {

constexpr double kMinutesPerDay = 24 * 60;
constexpr float kRainPerSecond = 4000;     // drops a second at full rain
constexpr float kRainHeight = 12;          // metres above the camera
constexpr uint32_t kCloudSeed = 0x5eed;

}  // namespace

WeatherSystem* WeatherSystem::find(Scene& scene) {
    // While building, components sit on active objects before they wake.
    auto* woken = scene.findSystem<WokenComponents<WeatherSystem>>();
    if (!scene.building() && (!woken || woken->live().empty())) return nullptr;
    return scene.findObjectOfType<WeatherSystem>();
}

std::vector<CloudQuality> WeatherSystem::defaultCloudQualities() {
    return {{"Low", 3, 64}, {"Medium", 4, 128}, {"High", 5, 256}, {"Very High", 6, 512}};
}

std::vector<CloudType> WeatherSystem::defaultCloudTypes() {
    // The values are positional: name, metres per repeat, stretch, edge sharpness, cover bias.
    // Reordering the struct's fields would change their meaning here.
    return {{"Cumulus", 3500, {1, 1}, 3.5f, 0},
            {"Stratus", 9000, {2.5f, 1}, 1.3f, 0.15f},
            {"Cirrus", 7000, {4, 0.8f}, 2, -0.2f}};
}

std::vector<WeatherType> WeatherSystem::defaultWeatherTypes() {
    // The inner values follow WeatherParameters' order: cloud cover, fog, rain, wind, lightning,
    // temperature. Rain thus has cover 0.92, fog 0.007, rain 0.7, wind 7, no lightning and a mean
    // of 16 degrees.
    return {{"Clear", {0.15f, 0, 0, 2, 0, 25}},        {"Cloudy", {0.55f, 0.002f, 0, 4, 0, 21}},
            {"Overcast", {0.85f, 0.004f, 0, 5, 0, 18}}, {"Rain", {0.92f, 0.007f, 0.7f, 7, 0, 16}},
            {"Storm", {1.0f, 0.01f, 1.0f, 12, 1, 14}},  {"Fog", {0.6f, 0.03f, 0, 1, 0, 12}}};
}

int WeatherSystem::minuteOfDay() const {
    // A set time reads back its own minute: 19/24 stored as a float must not read as 18:59.
    int m = int(std::floor(time_ * kMinutesPerDay + 1e-3));
    // The small addition can carry the last instant of the day over: 0.9999999 gives 1440.0008,
    // which is held at 1439 so that the hour stays within 23.
    return std::clamp(m, 0, int(kMinutesPerDay) - 1);
}

int WeatherSystem::temperature() const {
    constexpr float kTwoPi = 6.2831853f;
    // The sine is zero at 0.375 (9:00), highest at 0.625 (15:00) and lowest at 0.125 (3:00). A
    // mean of 25 therefore swings between 30 and 20.
    return int(std::lround(parameters_.temperature + 5 * std::sin((float(time_) - 0.375f) * kTwoPi)));
}

void WeatherSystem::setTimeOfDay(float fraction) {
    if (!std::isfinite(fraction)) {
        Log::warning("WeatherSystem: ignored a time of day that is not a number (", fraction, ")");
        return;
    }
    double t = double(fraction) - std::floor(double(fraction));
    // Subtracting the floor turns -0.25 into 0.75 and 1.25 into 0.25. A tiny negative value can
    // round up to exactly 1, which has to become 0 to stay in range.
    time_ = t >= 1 ? 0 : t;
    noteHour();
}

void WeatherSystem::setCloudQuality(int position) {
    // An empty list would give std::clamp an upper bound of -1, below its lower one, which it does
    // not allow.
    if (cloudQualities.empty()) return;
    cloudQuality_ = std::clamp(position, 0, int(cloudQualities.size()) - 1);
}

void WeatherSystem::setCloudType(int position) {
    if (cloudTypes.empty()) return;
    cloudType_ = std::clamp(position, 0, int(cloudTypes.size()) - 1);
}

Light::Shadows WeatherSystem::shadowType() const { return sun ? sun->shadows : Light::Shadows::None; }

void WeatherSystem::setShadowType(Light::Shadows type) {
    for (Light* l : {sun.get(), moon.get(), lightning.get()})
        if (l) l->shadows = type;
}

void WeatherSystem::awake() {
    scene().system<WokenComponents<WeatherSystem>>().add(*this);
    // The start weather is the entry the template points at, wherever the empty entries before it were.
    int start = 0, kept = 0;
    for (int i = 0; i < int(weatherTypes.size()); ++i)
        if (!weatherTypes[size_t(i)].name.empty()) {
            // Counts the named entries before this one, which is its position after the erase
            // below. With an empty entry at 0, a start weather of 2 becomes 1; a start that points
            // at no named entry leaves 0.
            if (i == startWeather) start = kept;
            ++kept;
        }
    std::erase_if(weatherTypes, [](const WeatherType& w) {
        if (!w.name.empty()) return false;
        Log::warning("WeatherSystem: dropped a weather type without a name");
        return true;
    });
    date_ = Calendar::clamp(startDate);
    int startMinutes = std::clamp(startHour, 0, 23) * 60 + std::clamp(startMinute, 0, 59);
    time_ = double(startMinutes) / kMinutesPerDay;
    // Set directly, so the starting hour does not count as a change and raise the event.
    lastHour_ = hour();
    // Clamps the stored positions again, as the lists may have been replaced since they were set.
    setCloudQuality(cloudQuality_);
    setCloudType(cloudType_);
    weather_ = start;
    if (!weatherTypes.empty()) parameters_ = weatherTypes[size_t(weather_)].parameters;
    flashes_.reseed(lightningSeed);
}

void WeatherSystem::onEnable() {
    RenderSettings& rs = RenderSettings::of(engine());
    // Must come before applyLook, which overwrites these same settings.
    saved_ = {rs.skyColor, rs.ambientColor, rs.fogColor, rs.fog, rs.fogMode, rs.fogDensity, rs.sun};
    captured_ = true;
    applyLook(0);
}

void WeatherSystem::start() {
    applyLook(0);
    initialised_ = true;
}

void WeatherSystem::update() {
    float dt = engine().time().deltaTime;
    // At a day length of 1440, one second moves the clock by 1/1440 of a day, one game minute. A
    // length of zero or less stops the clock instead of dividing by it.
    if (timeFlow && dayLength > 0) advance(double(dt) / double(dayLength));
    applyLook(dt);
}

void WeatherSystem::onDestroy() { hourChanged.removeAll(); }

void WeatherSystem::onDisable() {
    // Without a saved state, writing back would replace the engine's settings with the empty
    // defaults of saved_.
    if (!captured_) return;
    RenderSettings& rs = RenderSettings::of(engine());
    rs.skyColor = saved_.skyColor;
    rs.ambientColor = saved_.ambientColor;
    rs.fogColor = saved_.fogColor;
    rs.fog = saved_.fog;
    rs.fogMode = saved_.fogMode;
    rs.fogDensity = saved_.fogDensity;
    rs.sun = saved_.sun;
    SkyDrawing::of(engine()) = SkyDrawing();
    captured_ = false;
}

void WeatherSystem::advance(double days) {
    time_ += days;
    // A loop, because one step may span several days: 0.75 plus 2.5 days is 3.25, which moves the
    // date on by three and leaves 0.25.
    while (time_ >= 1) {
        time_ -= 1;
        date_ = Calendar::nextDay(date_);
    }
    noteHour();
}

// Compares whole hours only, so a jump from 6:00 to 9:00 raises one event, with 9, and none for
// the hours between.
void WeatherSystem::noteHour() {
    int h = hour();
    if (h == lastHour_) return;
    lastHour_ = h;
    hourChanged.invoke(h);
}

// The look and the flash are updated first because the steps below read them. A dt of 0 refreshes
// the picture without moving the clouds.
void WeatherSystem::applyLook(float dt) {
    look_ = SkyModel::look(float(time_), parameters_);
    flashes_.step(dt, parameters_.lightning);
    float angle = float(time_) * 6.2831853f * 0.37f;  // the wind turns slowly over the day
    // The offset is summed frame by frame rather than worked out from the time, so a new wind or a
    // set time bends the clouds' path without making them jump.
    cloudOffset_ += Vec2{std::cos(angle), std::sin(angle)} * (parameters_.wind * dt);
    aimLights();
    applyRenderSettings();
    fillDrawing();
    placeRain();
}

void WeatherSystem::aimLights() {
    auto aim = [](Light* l, Vec3 towards, Color c, float intensity) {
        if (!l) return;
        // Directions point from the ground to the light, so they are negated to make it shine
        // down. A light too dim to matter is disabled below.
        l->transform().setRotation(Quat::lookRotation(-towards));
        l->color = c;
        l->intensity = intensity;
        l->setEnabled(intensity > 0.001f);
    };
    aim(sun.get(), look_.sunDirection, look_.sunColor, look_.sunIntensity);
    aim(moon.get(), look_.moonDirection, look_.moonColor, look_.moonIntensity);
    // The flash lights the world from high above; it is never the sun of the render settings.
    aim(lightning.get(), Vec3{0.2f, 1, 0.1f}.normalized(), Color(0.8f, 0.85f, 1), 2.5f * flashes_.flash());
}

void WeatherSystem::applyRenderSettings() {
    RenderSettings& rs = RenderSettings::of(engine());
    float flash = flashes_.flash();
    Color a = look_.ambient;
    // A full flash adds 0.5 to red and green and 0.6 to blue, a slightly blue brightening of the
    // whole scene.
    rs.ambientColor = {a.r + 0.5f * flash, a.g + 0.5f * flash, a.b + 0.6f * flash, 1};
    rs.skyColor = look_.horizon;
    rs.fog = parameters_.fog > 1e-5f;
    rs.fogMode = RenderSettings::FogMode::ExponentialSquared;
    rs.fogDensity = parameters_.fog;
    rs.fogColor = look_.horizon;
    bool sunUp = look_.sunDirection.y > 0;
    // With the sun at or below the horizon the moon takes its place, unless there is no moon
    // light.
    rs.sun = sunUp || !moon ? sun : moon;
}

void WeatherSystem::fillDrawing() {
    // The noise picture is made anew only when the quality changes; textureQuality_ starts at -1,
    // so the first call makes it.
    if (textureQuality_ != cloudQuality_ && !cloudQualities.empty()) {
        const CloudQuality& q = cloudQualities[size_t(cloudQuality_)];
        cloudTexture_ = CloudNoise::make(q.textureSize, q.octaves, kCloudSeed);
        textureQuality_ = cloudQuality_;
    }
    SkyDrawing& d = SkyDrawing::of(engine());
    d.active = true;
    d.zenithColor = look_.zenith;
    d.horizonColor = look_.horizon;
    d.groundColor = look_.ground;
    d.sunDirection = look_.sunDirection;
    d.moonDirection = look_.moonDirection;
    d.sunDiscColor = look_.sunColor;
    d.sunVisibility = look_.sunVisibility;
    d.moonVisibility = look_.moonVisibility;
    d.starVisibility = look_.starVisibility;
    d.cloudTexture = cloudTexture_;
    CloudType type = cloudTypes.empty() ? CloudType{} : cloudTypes[size_t(cloudType_)];
    // The bias acts on the part of the sky still clear: Stratus turns 0.6 into 0.6 + 0.15 * 0.4 =
    // 0.66 and leaves full cover at 1. Cirrus takes 0.15 to -0.02, which clamps to 0.
    d.cloudCover = math::clamp01(parameters_.cloudCover + type.coverBias * (1 - parameters_.cloudCover));
    d.cloudSharpness = type.sharpness;
    d.cloudScale = type.scale;
    d.cloudStretch = type.stretch;
    d.cloudOffset = cloudOffset_;
    // Rises from 0 at a sun height of -0.1 to 1 at 0.15, passing 0.4 on the horizon, so clouds
    // keep some light in twilight.
    float day = math::clamp01(look_.sunDirection.y * 4 + 0.4f);
    Color lit = math::lerp(Color(0.12f, 0.13f, 0.18f), Color(1, 0.98f, 0.95f), day);
    // Squaring holds the grey back until the sky is well covered: half cover mixes in only a
    // quarter.
    d.cloudLitColor = math::lerp(lit, Color(0.42f, 0.44f, 0.48f), parameters_.cloudCover * parameters_.cloudCover);
    d.cloudShadeColor = math::lerp(Color(0.05f, 0.06f, 0.09f), Color(0.55f, 0.58f, 0.65f), day * (1 - 0.5f * parameters_.cloudCover));
    d.cloudShadows = cloudShadows;
    d.sunShafts = sunShafts;
    d.lightningFlash = flashes_.flash();
}

void WeatherSystem::placeRain() {
    ParticleSystem* r = rain.get();
    if (!r) return;
    r->emission.enabled = parameters_.rain > 0.01f;
    r->emission.rateOverTime = kRainPerSecond * parameters_.rain;
    // Follows the camera's position each frame, so the rain stays overhead; without a main camera
    // it stays where it was.
    if (Camera* cam = Camera::main(scene())) r->transform().setPosition(cam->transform().position() + Vec3{0, kRainHeight, 0});
}

}  // namespace engine
