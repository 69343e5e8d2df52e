#pragma once
#include <cstdint>

namespace engine {

// The clock of one engine, advanced once per frame. Seconds throughout.
struct Time {
    double time = 0;            // game time since start (scaled)
    double unscaledTime = 0;
    float deltaTime = 0;        // this frame's game time step
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    // Most fixed steps run in one frame, so a long frame cannot snowball.
    int maxFixedStepsPerFrame = 10;
};

}  // namespace engine
