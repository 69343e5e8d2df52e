#pragma once
// Loads sound files from the device into clips on a worker thread, registered as the service AudioLoader. The
// answer - a clip or an error text - comes back through the engine's main-thread queue, so it is seen in a later
// frame, never inside the call that asked. Files above the size limit, empty, damaged or cut-short files fail.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioLoadRequest.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioLoader : public Service {
public:
    using Callback = std::function<void(const AudioLoadRequest&)>;

    explicit AudioLoader(Engine& engine, AudioLimits limits = {});
    // Waits for the file being decoded; files still queued are dropped and never answered.
    ~AudioLoader() override;
    AudioLoader(const AudioLoader&) = delete;
    AudioLoader& operator=(const AudioLoader&) = delete;

    // Starts loading `path`; the request is done in a later frame. `done`, when given, is called on the main
    // thread once the request is filled; whoever asked may be gone by then, so it should hold Ref handles.
    std::shared_ptr<AudioLoadRequest> load(const std::filesystem::path& path, Callback done = {});

    const AudioLimits& limits() const { return limits_; }

    // Reads and decodes at once, on the calling thread (what the worker runs).
    static DecodedAudio loadNow(const std::filesystem::path& path, const AudioLimits& limits);

private:
    struct Job {
        std::shared_ptr<AudioLoadRequest> request;
        Callback done;
    };

    void work();

    Engine& engine_;
    AudioLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // started with the first load
};

}  // namespace engine
