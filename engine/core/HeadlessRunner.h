#pragma once
// Steps an engine with a fixed frame time, the way tests and the headless game run it.
#include <functional>
#include <optional>

#include "engine/core/Engine.h"

namespace engine {

class HeadlessRunner {
public:
    // 1/64 s by default: a binary-exact step, so times add up without rounding drift.
    explicit HeadlessRunner(Engine& engine, float frameTime = 1.0f / 64.0f) : engine_(engine), frameTime_(frameTime) {}

    void setFrameTime(float t) { frameTime_ = t; }
    float frameTime() const { return frameTime_; }
    void runFrames(int n);
    // Runs whole frames until at least `seconds` of frame time have passed.
    void runFor(double seconds);
    // Runs until the predicate holds (tested after each frame) or `timeout` seconds pass; says which.
    bool runUntil(const std::function<bool()>& predicate, double timeout);
    // A headless run of the game: frames until something requests the quit or, with `seconds`, until that much
    // frame time has passed, whichever comes first; then the quit callbacks. `afterFrame` (if any) runs after
    // each frame.
    void runSession(std::optional<double> seconds, const std::function<void()>& afterFrame = {});

private:
    Engine& engine_;
    float frameTime_;
};

}  // namespace engine
