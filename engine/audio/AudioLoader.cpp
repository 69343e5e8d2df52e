/*
 * Queues load requests for one worker thread, which reads and decodes outside the lock and posts
 * each result to the main-thread queue, where the request is filled and then the callback runs.
 * The mutex guards the job queue and the stop flag.
 */
#include "engine/audio/AudioLoader.h"

#include <fstream>
#include <vector>

namespace engine {

AudioLoader::AudioLoader(Engine& engine, AudioLimits limits) : engine_(engine), limits_(limits) {}

AudioLoader::~AudioLoader() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep. The lock must be released before the join, or the worker
        // could not wake to return.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<AudioLoadRequest> AudioLoader::load(const std::filesystem::path& path, Callback done) {
    auto request = std::make_shared<AudioLoadRequest>(path);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({request, std::move(done)});
        // Started under the lock, so two simultaneous first loads cannot create two threads.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
    return request;
}

void AudioLoader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        DecodedAudio result = loadNow(job.request->path(), limits_);
        // Captures the job and result but not `this`, so the posted work can still run after the
        // loader is gone.
        engine_.mainThread().post([job = std::move(job), result = std::move(result)]() mutable {
            job.request->finish(result ? std::move(*result) : nullptr, result.error());
            if (job.done) job.done(*job.request);
        });
    }
}

DecodedAudio AudioLoader::loadNow(const std::filesystem::path& path, const AudioLimits& limits) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("the file cannot be found");
    auto size = std::filesystem::file_size(path, ec);
    // On an error the size is the largest value of its type, so this test must precede the limit
    // test.
    if (ec) return fail("the file cannot be read");
    if (size == 0) return fail("the file is empty");
    if (size > limits.maxFileBytes) return fail("the file is too large");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    // A file that shrank after it was measured fails here rather than leaving zeros at the
    // buffer's end.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return fail("the file cannot be read");
    return decodeAudio(bytes, path.stem().string(), limits);
}

}  // namespace engine
