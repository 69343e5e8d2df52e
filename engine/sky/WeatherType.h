#pragma once
// A named weather and the values it sets; a change of weather blends the values over a transition.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct WeatherParameters {
    float cloudCover = 0;   // 0 clear .. 1 overcast
    float fog = 0;          // fog density per metre (squared exponential); 0 no fog
    float rain = 0;         // 0 dry .. 1 downpour
    float wind = 2;         // metres per second, moves the clouds
    float lightning = 0;    // 0 none .. 1 a flash every few seconds
    float temperature = 20;  // degrees Celsius at the day's mean

    static WeatherParameters lerp(const WeatherParameters& a, const WeatherParameters& b, float t) {
        t = math::clamp01(t);
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        return {mix(a.cloudCover, b.cloudCover), mix(a.fog, b.fog),           mix(a.rain, b.rain),
                mix(a.wind, b.wind),             mix(a.lightning, b.lightning), mix(a.temperature, b.temperature)};
    }
};

struct WeatherType {
    std::string name;
    WeatherParameters parameters;
};

// A cloud-quality level: the noise picture's octaves and size in texels.
struct CloudQuality {
    std::string name;
    int octaves = 4;
    int textureSize = 128;
};

// A cloud type: the layer's shape (metres per repeat, stretch, edge sharpness) and how it shifts the cover.
struct CloudType {
    std::string name;
    float scale = 4000;
    Vec2 stretch{1, 1};
    float sharpness = 3;
    float coverBias = 0;
};

}  // namespace engine
