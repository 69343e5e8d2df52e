#pragma once
// The sky's look by the time of day and the weather, as values: where the sun and moon stand, their light, the
// dome gradient, the ambient light and the fog colour. Pure functions, so tests read them without a scene.
#include "engine/core/Math.h"
#include "engine/sky/WeatherType.h"

namespace engine {

struct SkyLook {
    Vec3 sunDirection;   // from the ground towards the sun
    Vec3 moonDirection;  // opposite the sun
    Color sunColor;
    float sunIntensity = 0;
    Color moonColor;
    float moonIntensity = 0;
    Color zenith, horizon, ground;
    Color ambient;
    float starVisibility = 0;
    float moonVisibility = 0;
    float sunVisibility = 0;
};

class SkyModel {
public:
    // The sun rises in the east (+X) at 6:00, stands highest at 12:00 to the south and sets in the west at
    // 18:00; `timeOfDay` is the fraction of the day in [0, 1).
    static Vec3 sunDirection(float timeOfDay);
    static SkyLook look(float timeOfDay, const WeatherParameters& weather);
};

}  // namespace engine
