#include "engine/window/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that moves only when the pacer sleeps or the test says a frame took time.
struct FakeClock {
    double now = 100;
    std::vector<double> sleeps;
    engine::FramePacer pacer() {
        return engine::FramePacer([this] { return now; }, [this](double s) {
            sleeps.push_back(s);
            now += s;
        });
    }
};

}  // namespace

TEST(FramePacer, ThirtySpacesFramesAThirtiethApart) {
    FakeClock clock;
    engine::FramePacer pacer = clock.pacer();
    std::vector<double> starts;
    for (int frame = 0; frame < 6; ++frame) {
        clock.now += 0.005;  // the frame's own work
        pacer.pace(30);
        starts.push_back(clock.now);
    }
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 30, 1e-9) << i;
}

TEST(FramePacer, NoTargetNeverWaits) {
    for (int target : {0, -1, -30}) {
        FakeClock clock;
        engine::FramePacer pacer = clock.pacer();
        for (int frame = 0; frame < 5; ++frame) {
            clock.now += 0.001;
            pacer.pace(target);
        }
        EXPECT_TRUE(clock.sleeps.empty()) << target;
    }
}

TEST(FramePacer, LongFrameIsNotMadeUpByABurst) {
    FakeClock clock;
    engine::FramePacer pacer = clock.pacer();
    pacer.pace(60);
    clock.now += 0.5;  // one frame far too long
    pacer.pace(60);
    const double afterLong = clock.now;
    clock.now += 0.001;
    pacer.pace(60);
    // The next frame waits a whole period from the long frame's end, not zero to catch up.
    EXPECT_NEAR(clock.now - afterLong, 1.0 / 60, 1e-9);
}

TEST(FramePacer, ChangingTheTargetStartsAFreshSchedule) {
    FakeClock clock;
    engine::FramePacer pacer = clock.pacer();
    pacer.pace(30);
    pacer.pace(30);
    const double before = clock.now;
    pacer.pace(144);  // no wait owed to the old rate
    EXPECT_DOUBLE_EQ(clock.now, before);
    pacer.pace(144);
    EXPECT_NEAR(clock.now - before, 1.0 / 144, 1e-9);
}

TEST(FramePacer, OversleptFrameKeepsTheRate) {
    FakeClock clock;
    engine::FramePacer pacer = clock.pacer();
    pacer.pace(30);
    const double first = clock.now;
    clock.now += 1.0 / 30 + 0.004;  // a little late
    pacer.pace(30);
    pacer.pace(30);
    EXPECT_NEAR(clock.now - first, 2.0 / 30, 1e-9);  // back on the schedule
}
