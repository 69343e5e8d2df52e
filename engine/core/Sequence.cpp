/*
 * Decides when a suspended sequence may resume, and logs an exception that escapes one instead of
 * passing it to whoever resumed it.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("A timed sequence stopped on an error: ", e.what());
    } catch (...) {
        Log::error("A timed sequence stopped on an unknown error");
    }
}

bool sequenceReady(const SequenceWait& w, double now, int64_t frame) {
    switch (w.kind) {
        case SequenceWait::Kind::None: return frame > w.startFrame;
        case SequenceWait::Kind::Seconds: return frame > w.startFrame && now - w.start >= w.duration;
        // frames(3) awaited in frame 10 is ready from frame 13 on, whatever the clock says.
        case SequenceWait::Kind::Frames: return frame >= w.startFrame + w.frameCount;
        case SequenceWait::Kind::Until: return frame > w.startFrame && (!w.predicate || w.predicate());
    }
    return true;
}

}  // namespace engine
