/*
 * Passes content from callers to one worker thread through a slot per path, all under `mutex_`.
 * `write` fills a slot, and `run` empties the full slots into a batch and writes it with the lock
 * released, so callers do not wait for the disk. `flush` and the destructor wait until no slot is
 * full and no batch is under way.
 */
#include "engine/platform/LatestFileWriter.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

LatestFileWriter::LatestFileWriter(WriteFunction write)
    : write_(write ? std::move(write)
                   : [](const std::filesystem::path& path, std::string_view text) {
                         return Files::writeAllText(path, text);
                     }),
      worker_([this] { run(); }) {}

LatestFileWriter::~LatestFileWriter() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

LatestFileWriter& LatestFileWriter::of(Engine& engine) {
    if (auto* writer = engine.service<LatestFileWriter>()) return *writer;
    return engine.setService<LatestFileWriter>(std::make_unique<LatestFileWriter>());
}

void LatestFileWriter::write(std::string_view path, Contents contents, Failed failed) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        Slot* slot = nullptr;
        for (auto& s : slots_)
            if (s->path.native() == path) slot = s.get();
        if (!slot) slot = slots_.emplace_back(std::make_unique<Slot>(Slot{std::filesystem::path(path), {}})).get();
        // Counts full slots, not calls: two writes to one path before the worker looks add one.
        if (!slot->newest.contents) ++waitingSlots_;
        slot->newest = {std::move(contents), std::move(failed)};
        wake = waiting_;
    }
    // A busy worker takes the new content when it is done; only a sleeping one needs the (costly) wake.
    if (wake) wake_.notify_one();
}

void LatestFileWriter::flush() {
    std::unique_lock lock(mutex_);
    // Must not be called from a content maker or failure handler: `writing_` stays true until
    // their batch is done, so the worker would wait for itself.
    idle_.wait(lock, [this] { return waitingSlots_ == 0 && !writing_; });
}

void LatestFileWriter::writeOne(const std::filesystem::path& path, const Pending& pending) {
    std::string error;
    try {
        auto text = pending.contents();
        if (!text) return;
        if (auto written = write_(path, *text); !written) error = written.error();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) return;
    // The handler runs outside the try block and must not throw, as an exception leaving a
    // thread's function ends the program.
    if (pending.failed)
        pending.failed(error);
    else
        Log::warning("Failed to write ", path.string(), ": ", error);
}

void LatestFileWriter::run() {
    std::vector<std::pair<const std::filesystem::path*, Pending>> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        waiting_ = true;
        wake_.wait(lock, [this] { return stopping_ || waitingSlots_ > 0; });
        waiting_ = false;
        if (waitingSlots_ == 0) return;  // stopping, and everything is written
        // The pointer to the path stays good without the lock, since slots live on the heap and
        // are not removed. The exchange leaves an empty slot behind, ready for newer content.
        for (auto& slot : slots_)
            if (slot->newest.contents) batch.emplace_back(&slot->path, std::exchange(slot->newest, {}));
        waitingSlots_ = 0;
        // Set before unlocking, or `flush` would see no full slot and return with the batch still
        // unwritten.
        writing_ = true;
        lock.unlock();
        for (auto& [path, pending] : batch) writeOne(*path, pending);
        batch.clear();  // the content makers go here, outside the lock
        lock.lock();
        writing_ = false;
        if (waitingSlots_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
