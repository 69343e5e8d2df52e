#include "engine/window/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer FramePacer::system() {
    return FramePacer(
        [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
}

void FramePacer::pace(int targetFrameRate) {
    if (targetFrameRate <= 0) {
        target_ = 0;
        return;
    }
    const double period = 1.0 / double(targetFrameRate);
    const double now = clock_();
    if (targetFrameRate != target_) {
        target_ = targetFrameRate;
        due_ = now + period;
        return;
    }
    if (now < due_) sleep_(due_ - now);
    // A frame late by less than a period (a sleep that overslept) keeps the schedule; a longer one starts anew.
    due_ = now < due_ + period ? due_ + period : now + period;
}

}  // namespace engine
