/*
 * Derives the colours and strengths of sun, moon, stars and sky from the time of day and the cloud
 * cover. look() reduces the time to the sine of the sun's height, and smooth ramps over that value
 * blend night, dusk and day, which cloud then greys and dims.
 */
#include "engine/sky/SkyModel.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kNoonTilt = 30 * kPi / 180;  // the sun's path leans this far from the zenith towards -Z

float smoothstep(float a, float b, float x) {
    float t = math::clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

Color mix(Color a, Color b, float t) { return math::lerp(a, b, t); }

Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

}  // namespace

// Time runs 0..1 over a day: 0.25 puts the sun on the horizon at +X, 0.5 gives (0, 0.87, -0.5),
// and 0.75 sets it at -X.
Vec3 SkyModel::sunDirection(float timeOfDay) {
    float a = (timeOfDay - 0.25f) * 2 * kPi;
    return Vec3{std::cos(a), std::sin(a) * std::cos(kNoonTilt), -std::sin(a) * std::sin(kNoonTilt)}.normalized();
}

SkyLook SkyModel::look(float timeOfDay, const WeatherParameters& w) {
    SkyLook l;
    l.sunDirection = sunDirection(timeOfDay);
    l.moonDirection = -l.sunDirection;
    const float e = l.sunDirection.y;                  // sine of the sun's height
    // With the sun exactly on the horizon this is already about 0.25.
    const float day = smoothstep(-0.12f, 0.25f, e);    // 0 night .. 1 full day, twilight between
    const float low = 1 - smoothstep(0.0f, 0.35f, e);  // the sun's warm colour near the horizon
    const float cover = math::clamp01(w.cloudCover);
    const float clearSky = 1 - cover;

    l.sunColor = mix(Color(1, 0.96f, 0.9f), Color(1, 0.5f, 0.25f), low);
    l.sunIntensity = 1.3f * smoothstep(-0.02f, 0.15f, e) * (1 - 0.7f * cover);
    l.moonColor = {0.62f, 0.72f, 1.0f};
    l.moonIntensity = 0.28f * (1 - smoothstep(-0.1f, 0.05f, e)) * (1 - 0.6f * cover);
    // Cloud starts to hide the disc at a cover of 0.6 and leaves a tenth of it from 0.95 up.
    l.sunVisibility = smoothstep(-0.05f, 0.02f, e) * (1 - 0.9f * smoothstep(0.6f, 0.95f, cover));
    l.moonVisibility = (1 - smoothstep(-0.15f, 0.0f, e)) * (1 - 0.9f * smoothstep(0.6f, 0.95f, cover));
    l.starVisibility = (1 - smoothstep(-0.2f, 0.0f, e)) * clearSky * clearSky;

    Color dayZenith{0.22f, 0.46f, 0.88f}, dayHorizon{0.68f, 0.8f, 0.95f};
    Color nightZenith{0.01f, 0.015f, 0.05f}, nightHorizon{0.04f, 0.06f, 0.12f};
    Color duskHorizon{0.95f, 0.52f, 0.28f};
    Color grey = scaled(Color(0.55f, 0.58f, 0.62f), 0.35f + 0.65f * day);
    l.zenith = mix(mix(nightZenith, dayZenith, day), grey, cover * 0.85f);
    Color horizon = mix(nightHorizon, dayHorizon, day);
    // The dusk tint peaks near the horizon and is gone once the sine reaches 0.25 either way;
    // `day` fades it after sunset and cloud removes it.
    horizon = mix(horizon, duskHorizon, low * day * (1 - smoothstep(0.0f, 0.25f, std::fabs(e))) * clearSky);
    l.horizon = mix(horizon, scaled(grey, 0.9f), cover * 0.95f);
    l.ground = scaled(l.horizon, 0.45f);
    // Runs from 0.06 at night to 0.42 by day, with a blue cast that clear daylight removes.
    float ambient = 0.06f + 0.36f * day;
    l.ambient = mix(Color(ambient * 0.8f, ambient * 0.9f, ambient * 1.3f), Color(ambient, ambient, ambient),
                    day * (1 - 0.5f * cover));
    return l;
}

}  // namespace engine
