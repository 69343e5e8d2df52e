#pragma once
// Timed sequences: C++20 coroutines hosted by a component.
//
//   Sequence blink() { light->setEnabled(true); co_await seconds(0.5f); light->setEnabled(false); }
//   startSequence(blink());
//
// The first segment runs inside startSequence. `seconds(t)` resumes in the first frame whose game time since
// the wait began is at least t, never in the frame that began it; `nextFrame()` and `frames(n)` count frames;
// `until(p)` tests p from the next frame on. A sequence stops when its host is disabled, hidden or destroyed,
// and when the object whose member function it is has been destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class SequenceScheduler;

struct SequenceWait {
    enum class Kind { None, Seconds, Frames, Until } kind = Kind::None;
    double start = 0;        // game time when the wait began
    double duration = 0;     // seconds
    int64_t startFrame = 0;  // frame in which the wait began
    int64_t frameCount = 0;  // frames to wait
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        SequenceScheduler* scheduler = nullptr;
        // A sequence written as a member function of a scene object or component reads that object's fields,
        // so it stops once the object is destroyed, whichever component hosts it.
        HandlePtr maker;
        promise_type() = default;
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&&...) {
            // Told apart by overloads, not by a type trait: GCC 12 reads the class as incomplete here.
            if constexpr (std::is_pointer_v<Self>)
                setMaker(self);
            else
                setMaker(&self);
        }
        void setMaker(const Object* o) { maker = o->handle(); }
        void setMaker(const void*) {}
        bool makerGone() const { return maker && !maker->ptr; }
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Reads the clock of the scheduler that runs a sequence (implemented by the scene).
class SequenceScheduler {
public:
    virtual double sequenceTime() const = 0;
    virtual int64_t sequenceFrame() const = 0;

protected:
    ~SequenceScheduler() = default;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        auto& p = h.promise();
        wait.start = p.scheduler ? p.scheduler->sequenceTime() : 0;
        wait.startFrame = p.scheduler ? p.scheduler->sequenceFrame() : 0;
        p.wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter seconds(double t) {
    return {SequenceWait{SequenceWait::Kind::Seconds, 0, t, 0, 0, {}}};
}
inline detail::WaitAwaiter frames(int64_t n) {
    return {SequenceWait{SequenceWait::Kind::Frames, 0, 0, 0, n < 1 ? 1 : n, {}}};
}
inline detail::WaitAwaiter nextFrame() { return frames(1); }
// GCC 12 destroys the temporaries of a co_await expression twice when a suspended sequence is stopped, so a
// predicate written in place must be trivially destructible: capture by reference (the sequence's locals live
// in its frame) or keep a predicate with owning captures in a named local.
template <class Predicate>
detail::WaitAwaiter until(Predicate&& predicate) {
    static_assert(std::is_lvalue_reference_v<Predicate> ||
                      std::is_trivially_destructible_v<std::remove_reference_t<Predicate>>,
                  "until(): capture by reference, or pass a named predicate (see the comment above)");
    return {SequenceWait{SequenceWait::Kind::Until, 0, 0, 0, 0, std::function<bool()>(std::forward<Predicate>(predicate))}};
}

// True when a suspended sequence may resume at the given time and frame.
bool sequenceReady(const SequenceWait& wait, double now, int64_t frame);

}  // namespace engine
