/*
 * Starts coroutines and delayed calls on a host component, steps a test world frame by frame, and
 * checks in which frame each one resumes or that it never does. A sequence belongs to the host
 * that starts it: stopping, disabling, hiding or destroying that host ends it. Counters and frame
 * numbers kept in the tests are the evidence, so the frame arithmetic matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
class Host : public Component {};

struct Trace {
    std::vector<std::pair<std::string, int64_t>> marks;  // what, frame
};

// Notes the frame before and after the wait. The coroutine keeps e and t as references, so both
// must outlive it; the tests declare the trace before the world for that reason.
Sequence waitSeconds(Engine& e, Trace& t, double s) {
    t.marks.push_back({"begin", e.time().frameCount});
    co_await seconds(s);
    t.marks.push_back({"end", e.time().frameCount});
}
}  // namespace

TEST(Sequence, FirstSegmentRunsInsideTheStartingCall) {
    Trace t;
    TestWorld w;
    auto* h = w.scene().createObject("h")->addComponent<Host>();
    h->startSequence(waitSeconds(w.engine(), t, 1.0));
    // No frame has run yet, so the mark can only come from the starting call.
    ASSERT_EQ(t.marks.size(), 1u);
    EXPECT_EQ(t.marks[0].first, "begin");
}

// Frame time 1/64 s: time after frame k is k/64.
TEST(Sequence, SecondsResumeInTheFirstFrameAtOrPastTheWait) {
    struct Row {
        double wait;
        int64_t expectedEndFrame;
    };
    // The wait counts from 1/64. A wait of 0.5 is 32 frames, which gives frame 33; 0.51 is 32.64
    // frames, so the first frame at or past it is 34. A wait of zero still resumes in the next
    // frame, not in the starting call.
    for (Row row : {Row{0.0, 2}, Row{1.0 / 64, 2}, Row{0.5, 33}, Row{0.51, 34}, Row{10.0, 641}}) {
        Trace t;
        TestWorld w;
        auto* h = w.scene().createObject("h")->addComponent<Host>();
        w.runFrames(1);  // started in frame 1, at time 1/64
        h->startSequence(waitSeconds(w.engine(), t, row.wait));
        // Eleven seconds is enough for the longest wait of ten.
        w.runFor(11);
        ASSERT_EQ(t.marks.size(), 2u) << row.wait;
        EXPECT_EQ(t.marks[1].second, row.expectedEndFrame) << "wait " << row.wait;
    }
}

TEST(Sequence, FramesNextFrameAndUntil) {
    TestWorld w;
    auto* h = w.scene().createObject("h")->addComponent<Host>();
    std::vector<int64_t> seen;
    bool flag = false;
    int tests = 0;
    // The coroutine reaches its captures through the lambda object, so the lambda needs a name and
    // must live as long as the sequence can resume. Calling a temporary lambda would leave it
    // reading a dead object.
    auto seq = [&]() -> Sequence {
        co_await nextFrame();
        seen.push_back(w.engine().time().frameCount);
        co_await frames(3);
        seen.push_back(w.engine().time().frameCount);
        co_await until([&] {
            ++tests;
            return flag;
        });
        seen.push_back(w.engine().time().frameCount);
    };
    h->startSequence(seq());
    // Started before frame 1, the sequence resumes in frame 1 and, three frames later, in frame 4,
    // where the predicate wait begins.
    w.runFrames(4);
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(tests, 0);  // the predicate is first tested in the frame after the wait began
    w.runFrames(2);
    flag = true;
    w.runFrames(1);
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 4, 7}));
    // Frames 5 and 6 test the predicate as false and frame 7 as true, which makes three tests.
    EXPECT_EQ(tests, 3);
}

TEST(Sequence, StopsWhenHostDisabledHiddenOrDestroyed) {
    enum class Stop { Disable, Hide, HideParent, Destroy, StopAll };
    for (Stop how : {Stop::Disable, Stop::Hide, Stop::HideParent, Stop::Destroy, Stop::StopAll}) {
        TestWorld w;
        auto* parent = w.scene().createObject("parent");
        auto* h = w.scene().createObject("h", parent)->addComponent<Host>();
        int ticks = 0;
        auto seq = [&]() -> Sequence {
            for (;;) {
                co_await nextFrame();
                ++ticks;
            }
        };
        h->startSequence(seq());
        h->startSequence(seq());
        w.runFrames(2);
        // Two sequences on one host tick once per frame each, so two frames give 4.
        EXPECT_EQ(ticks, 4);
        switch (how) {
            case Stop::Disable: h->setEnabled(false); break;
            case Stop::Hide: h->gameObject().setActive(false); break;
            // Here the host's own object is not switched off, only the one above it, and that must
            // stop the sequences as well.
            case Stop::HideParent: parent->setActive(false); break;
            case Stop::Destroy: w.scene().destroy(&h->gameObject()); break;
            case Stop::StopAll: h->stopAllSequences(); break;
        }
        w.runFrames(3);
        // A destroyed host lives to the end of the frame, so its sequences run once more.
        EXPECT_EQ(ticks, how == Stop::Destroy ? 6 : 4) << int(how);
        if (how == Stop::Disable) {
            h->setEnabled(true);  // enabling again does not bring them back
            w.runFrames(2);
            EXPECT_EQ(ticks, 4);
        }
    }
}

TEST(Sequence, AComponentCanHostASequenceMadeByAnother) {
    TestWorld w;
    struct Maker : Component {
        int done = 0;
        Sequence work() {
            co_await seconds(0.1);
            ++done;
        }
    };
    auto* maker = w.scene().createObject("maker")->addComponent<Maker>();
    auto* host = w.scene().createObject("host")->addComponent<Host>();
    // The coroutine belongs to the maker but runs on the host, and it still reaches its counter
    // through the maker's this pointer.
    host->startSequence(maker->work());
    maker->setEnabled(false);  // the maker's state does not matter, the host's does
    w.runFor(0.2);
    EXPECT_EQ(maker->done, 1);
    EXPECT_EQ(host->runningSequences(), 0);
}

TEST(Sequence, AHostedSequenceStopsOnceTheComponentThatMadeItIsDestroyed) {
    struct Maker : Component {
        int* done = nullptr;
        Sequence work() {
            co_await seconds(0.1);
            ++*done;  // reads the maker
        }
    };
    // The maker goes either at once with its object, or alone through a deferred destroy. Both
    // take effect well before the 0.1 second wait is over, so resuming would read a dead
    // component.
    for (bool immediate : {false, true}) {
        TestWorld w;
        int done = 0;
        auto* maker = w.scene().createObject("maker")->addComponent<Maker>();
        maker->done = &done;
        auto* host = w.scene().createObject("host")->addComponent<Host>();
        host->startSequence(maker->work());
        if (immediate)
            w.scene().destroyImmediate(&maker->gameObject());
        else
            w.scene().destroy(maker);
        w.runFor(0.3);
        EXPECT_EQ(done, 0) << immediate;
        EXPECT_EQ(host->runningSequences(), 0) << immediate;
    }
}

TEST(Sequence, SequenceThatDisablesItsOwnHostStopsCleanly) {
    TestWorld w;
    auto* h = w.scene().createObject("h")->addComponent<Host>();
    int after = 0;
    auto seq = [&]() -> Sequence {
        co_await nextFrame();
        // The sequence stops itself while its own code is running. Its frame has to survive until
        // the next co_await suspends it, and it isn't resumed after that.
        h->setEnabled(false);
        co_await nextFrame();
        ++after;
    };
    h->startSequence(seq());
    w.runFrames(4);
    EXPECT_EQ(after, 0);
}

TEST(Invoke, DelayedAndRepeatingCallsByName) {
    TestWorld w;
    auto* h = w.scene().createObject("h")->addComponent<Host>();
    int once = 0, rep = 0;
    h->invoke("once", 0.5, [&] { ++once; });
    // A first delay of 0 means the next frame, not the calling line.
    h->invokeRepeating("tick", 0.0, 0.25, [&] { ++rep; });
    EXPECT_TRUE(h->isInvoking("once"));
    w.runFor(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(h->isInvoking("once"));
    EXPECT_EQ(rep, 5);  // at 0 (next frame), 0.25, 0.5, 0.75, 1.0
    h->cancelInvoke("tick");
    EXPECT_FALSE(h->isInvoking("tick"));
    w.runFor(1.0);
    EXPECT_EQ(rep, 5);
}

TEST(Sequence, StoppingAWaitReleasesValueCapturesOnce) {
    TestWorld w;
    auto* h = w.scene().createObject("h")->addComponent<Host>();
    auto token = std::make_shared<int>(7);
    // The token is passed by value, so the coroutine frame owns a copy, and the predicate holds
    // another. Its value is 7, so the first wait never ends by itself.
    auto seq = [](std::shared_ptr<int> t) -> Sequence {
        auto zero = [t] { return *t == 0; };  // owning captures live in a named local
        co_await until(zero);
        // Capturing by reference works here because t lives in the coroutine frame, as long as the
        // wait does.
        co_await until([&t] { return *t == 1; });
    };
    h->startSequence(seq(token));
    w.runFrames(2);
    h->stopAllSequences();
    w.runFrames(1);  // stopped sequences are freed at the end of the frame
    // Only the test's own pointer is left; a copy that was never released would keep the count
    // above 1.
    EXPECT_EQ(token.use_count(), 1);
}

// The stop count of a host wraps round in a small field; a sequence stopped long ago must stay stopped however
// many stops come after it within one frame.
TEST(Sequence, AStoppedSequenceStaysStoppedAfterManyStops) {
    Trace t;
    TestWorld w;
    auto* h = w.scene().createObject("h")->addComponent<Host>();
    h->startSequence(waitSeconds(w.engine(), t, 0.1));
    // 65536 stops bring a 16-bit count exactly back to where it began, so comparing counts alone
    // would take the first sequence for a live one. No frame runs in between, so nothing is
    // cleared away at a frame's end.
    for (int i = 0; i < 65536; ++i) h->stopAllSequences();
    EXPECT_EQ(h->runningSequences(), 0);
    h->startSequence(waitSeconds(w.engine(), t, 0.1));
    EXPECT_EQ(h->runningSequences(), 1);
    w.runFor(0.5);
    ASSERT_EQ(t.marks.size(), 3u);  // two begins, and the end of the second only
    EXPECT_EQ(t.marks[2].first, "end");
    EXPECT_EQ(h->runningSequences(), 0);
}
