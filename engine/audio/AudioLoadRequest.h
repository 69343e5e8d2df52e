#pragma once
// One file being loaded into a clip. Filled on the main thread, through the engine's queue, when the worker is
// done; until then isDone() is false. A timed sequence can wait for it with `co_await until(...)`.
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLoadRequest {
public:
    explicit AudioLoadRequest(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && clip_ != nullptr; }
    // The clip, named after the file without its extension; null until done, and on failure.
    const AudioClipPtr& clip() const { return clip_; }
    // Why the load failed; empty otherwise.
    const std::string& error() const { return error_; }

    // Called by the loader on the main thread.
    void finish(AudioClipPtr clip, std::string error);

private:
    std::filesystem::path path_;
    bool done_ = false;
    AudioClipPtr clip_;
    std::string error_;
};

}  // namespace engine
