#pragma once
// Writes files on a worker thread of its own, keeping only the newest content of each file: content handed over
// while an older one for the same file still waits replaces it, so a value that changes every frame costs the
// disk one write at a time and the main thread no wait. Each write goes through Files (temporary file, flush,
// rename), so the file on disk is always one whole version; a failed write is reported to the caller's
// handler (or logged as a warning) and the next one handed over tries again. One per engine (`of`); it
// finishes what it holds before it goes.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"

namespace engine {

class LatestFileWriter : public Service {
public:
    // Makes the content on the worker thread, so it must hold copies of what it needs; nothing: no write.
    using Contents = std::function<std::optional<std::string>()>;
    // Writes one file.
    using WriteFunction = std::function<Result<void>(const std::filesystem::path&, std::string_view)>;
    // Told why a write failed, on the worker thread: it may log, and must touch nothing else.
    using Failed = std::function<void(const std::string& error)>;

    // Tests give a write function of their own; the default is Files::writeAllText.
    explicit LatestFileWriter(WriteFunction write = {});
    ~LatestFileWriter() override;
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;

    // The engine's writer, registered on first use.
    static LatestFileWriter& of(Engine& engine);

    // Hands over the newest content of the file at `path`. Never waits on the disk. The path is taken as text,
    // so a save every frame builds no path object.
    // Without a handler, a failure is logged as a warning with the path.
    void write(std::string_view path, Contents contents, Failed failed = {});
    // Waits until everything handed over before the call has been written or has failed.
    void flush();

private:
    void run();
    // Outside the lock; what the content maker throws is logged, and the next file goes on.
    struct Pending {
        Contents contents;
        Failed failed;
    };
    void writeOne(const std::filesystem::path& path, const Pending& pending);

    // One per file ever written, kept so that a save every frame copies no path: the file and its newest
    // content not yet taken by the worker (empty: none). A slot never moves, and its path never changes.
    struct Slot {
        std::filesystem::path path;
        Pending newest;
    };

    WriteFunction write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::unique_ptr<Slot>> slots_;
    size_t waitingSlots_ = 0;
    bool writing_ = false;
    bool waiting_ = false;  // the worker sleeps on `wake_`
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace engine
