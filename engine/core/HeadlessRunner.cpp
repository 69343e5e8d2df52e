/*
 * Advances the engine in equal time steps, by frame count, by duration or until a condition holds.
 */
#include "engine/core/HeadlessRunner.h"

#include <cmath>

namespace engine {

void HeadlessRunner::runFrames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(frameTime_);
}

void HeadlessRunner::runFor(double seconds) {
    // Rounds up to whole frames: 0.1 s at 1/64 s is 6.4, so 7 run. The 1e-9 keeps rounding noise
    // from adding a frame.
    auto frames = static_cast<int>(std::ceil(seconds / double(frameTime_) - 1e-9));
    runFrames(frames);
}

void HeadlessRunner::runSession(std::optional<double> seconds, const std::function<void()>& afterFrame) {
    const long frames = seconds ? long(std::ceil(*seconds / double(frameTime_) - 1e-9)) : -1;
    for (long i = 0; !engine_.quitRequested() && (frames < 0 || i < frames); ++i) {
        engine_.step(frameTime_);
        if (afterFrame) afterFrame();
    }
    engine_.notifyApplicationQuit();
}

bool HeadlessRunner::runUntil(const std::function<bool()>& predicate, double timeout) {
    double elapsed = 0;
    while (elapsed < timeout) {
        if (predicate()) return true;
        engine_.step(frameTime_);
        elapsed += frameTime_;
    }
    // One last test, so the final frame counts and a zero timeout still checks once.
    return predicate();
}

}  // namespace engine
