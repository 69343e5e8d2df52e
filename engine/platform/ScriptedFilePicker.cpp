/*
 * Keeps at most one pick open and answers it from the script or through respond(), with the
 * callback run later from the main-thread queue.
 */
#include "engine/platform/ScriptedFilePicker.h"

namespace engine {

void ScriptedFilePicker::pickFile(const std::string& kind, Callback done) {
    kinds_.push_back(kind);
    // Runs before pending_ is replaced, or the earlier caller would never get an answer.
    if (pending_) respond(std::nullopt);  // the open pick is cancelled
    pending_ = std::move(done);
    if (!script_.empty()) {
        auto answer = std::move(script_.front());
        script_.pop_front();
        respond(std::move(answer));
    }
}

void ScriptedFilePicker::respond(std::optional<std::string> path) {
    if (!pending_) return;
    engine_.mainThread().post([done = std::move(pending_), path = std::move(path)] { done(path); });
    // A moved-from callback may still test true, so it is cleared for waiting() to turn false.
    pending_ = nullptr;
}

}  // namespace engine
