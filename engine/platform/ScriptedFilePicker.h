#pragma once
// File picker for tests: answers from a script, through the main-thread queue like the real one.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FilePicker.h"

namespace engine {

class ScriptedFilePicker : public FilePicker {
public:
    explicit ScriptedFilePicker(Engine& engine) : engine_(engine) {}

    // Answers for the next picks, in order; a pick with no scripted answer waits for respond().
    void pushAnswer(std::optional<std::string> path) { script_.push_back(std::move(path)); }
    // Answers the waiting pick (if any) in a later frame.
    void respond(std::optional<std::string> path);

    void pickFile(const std::string& kind, Callback done) override;

    bool waiting() const { return bool(pending_); }
    // The kind of every pick asked for, in order.
    const std::vector<std::string>& requestedKinds() const { return kinds_; }

private:
    Engine& engine_;
    std::deque<std::optional<std::string>> script_;
    Callback pending_;
    std::vector<std::string> kinds_;
};

}  // namespace engine
