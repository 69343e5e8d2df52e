#pragma once
// The weather template: an object holding the weather system, its manager, its sun, moon and lightning lights,
// the rain and the menu, built under an inactive holder so the template itself never runs and is never found by
// type. The game copies it at the top level to switch the dynamic sky on and destroys the copy to switch it off.
#include "engine/core/Scene.h"

namespace engine {

class WeatherTemplate {
public:
    static constexpr const char* kHolderName = "Weather Templates";
    static constexpr const char* kName = "Weather System";

    // The template's root object (set its WeatherSystem's start fields before copying).
    static GameObject* build(Scene& scene);
};

}  // namespace engine
