#pragma once
// Holds windowed frames to a target frame rate: called once a frame after the frame is shown, it sleeps until
// the next frame is due. A frame that ran more than a period late starts a new schedule from its end, so a long
// frame is never made up by a burst of short ones; a smaller lateness (a sleep that overslept) keeps the rate. The clock and the sleep are injectable, so tests step a fake clock.
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::function<double()>;         // seconds, steady
    using Sleep = std::function<void(double)>;     // seconds

    FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}
    // The steady clock and the thread's sleep.
    static FramePacer system();

    // A target of 0 or less sets no cap (and never waits).
    void pace(int targetFrameRate);

private:
    Clock clock_;
    Sleep sleep_;
    int target_ = 0;
    double due_ = 0;  // clock time the next frame may start
};

}  // namespace engine
