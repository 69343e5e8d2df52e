/*
 * Checks a writer that puts files on disk from a background worker and keeps just the newest
 * waiting content for each path. write hands over a path and a function that makes the text, and
 * flush waits until what was handed over has been dealt with. Tests therefore look at the disk or
 * the log after a flush or after the writer is destroyed. Where timing matters, HeldDisk takes the
 * place of the disk and blocks the worker inside its first write.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/LatestFileWriter.h"
#include "tests/common/TestWorld.h"

using engine::LatestFileWriter;

namespace {

// A write function that records what it was given and holds the first write until the test lets it go, so the
// test knows the worker is busy while it hands over more.
class HeldDisk {
public:
    // The worker fills this under mutex_, but tests read it without the lock, so read it after
    // flush has returned.
    std::vector<std::string> written;

    // The returned function captures this, so the HeldDisk must outlive the writer using it:
    // declare it first. released_ stays true once set, so later writes go through without waiting.
    LatestFileWriter::WriteFunction function() {
        return [this](const std::filesystem::path&, std::string_view text) {
            std::unique_lock lock(mutex_);
            written.emplace_back(text);
            entered_ = true;
            changed_.notify_all();
            // The wait gives up mutex_ while it sleeps, which lets the test thread queue more and
            // call release.
            changed_.wait(lock, [this] { return released_; });
            return engine::Result<void>();
        };
    }
    void waitUntilWriting() {
        std::unique_lock lock(mutex_);
        // entered_ is not reset, so this returns at once if the worker got there first.
        changed_.wait(lock, [this] { return entered_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
};

// The lambda owns a copy of the text, so it can run after the caller's string is gone.
LatestFileWriter::Contents text(std::string t) {
    return [t] { return std::optional<std::string>(t); };
}

}  // namespace

TEST(LatestFileWriter, NewerContentReplacesOneNotYetWritten) {
    HeldDisk disk;
    LatestFileWriter writer(disk.function());
    writer.write("a", text("1"));
    disk.waitUntilWriting();  // "1" is being written
    // "1" is already in the worker's hands and cannot be replaced. "2" and "3" are each displaced
    // while waiting, which leaves "4".
    for (const char* t : {"2", "3", "4"}) writer.write("a", text(t));
    // Another path has its own place in the queue, so this displaces nothing and comes after "4".
    writer.write("b", text("b1"));
    disk.release();
    writer.flush();
    EXPECT_EQ(disk.written, (std::vector<std::string>{"1", "4", "b1"}));
}

TEST(LatestFileWriter, GoingAwayWritesWhatItHolds) {
    testing_support::TempDir dir;
    {
        LatestFileWriter writer;
        // There is no flush, so the destructor at the end of the block has to finish the work.
        // Which earlier numbers reach the disk depends on timing, but 20 must be the last.
        for (int i = 0; i <= 20; ++i) writer.write((dir.path() / "f.txt").string(), text(std::to_string(i)));
    }
    EXPECT_EQ(engine::Files::readAllText(dir.path() / "f.txt").valueOr(""), "20");
}

TEST(LatestFileWriter, AFailedWriteIsLoggedAndTheNextOneTriesAgain) {
    testing_support::TempDir dir;
    const auto target = dir.path() / "f.txt";
    // A folder with something in it at the target path cannot be replaced by a file, so the write
    // is bound to fail.
    ASSERT_TRUE(engine::Files::createFolders(target / "in-the-way"));
    engine::LogCapture log;
    LatestFileWriter writer;
    writer.write(target.string(), text("first"));
    writer.flush();
    EXPECT_TRUE(log.contains("Failed to write"));
    EXPECT_TRUE(engine::Files::isFolder(target));

    // With the folder gone, the same writer and path have to work again: a failure may neither
    // stop the worker nor block the path.
    ASSERT_TRUE(engine::Files::deleteRecursive(target));
    writer.write(target.string(), text("second"));
    writer.flush();
    EXPECT_EQ(engine::Files::readAllText(target).valueOr(""), "second");
}

TEST(LatestFileWriter, ContentThatFailsToBeMadeWritesNothingAndIsLogged) {
    testing_support::TempDir dir;
    engine::LogCapture log;
    LatestFileWriter writer;
    // Content can fail by returning nothing or by throwing. ok.txt is handed over last to show
    // that neither one stops the queue.
    writer.write((dir.path() / "none.txt").string(), [] { return std::optional<std::string>(); });
    writer.write((dir.path() / "thrown.txt").string(), []() -> std::optional<std::string> { throw std::runtime_error("no random"); });
    writer.write((dir.path() / "ok.txt").string(), text("ok"));
    writer.flush();
    EXPECT_FALSE(engine::Files::exists(dir.path() / "none.txt"));
    EXPECT_FALSE(engine::Files::exists(dir.path() / "thrown.txt"));
    EXPECT_TRUE(log.contains("no random"));
    EXPECT_EQ(engine::Files::readAllText(dir.path() / "ok.txt").valueOr(""), "ok");
}

TEST(LatestFileWriter, OneWriterPerEngine) {
    engine::Engine e;
    // Both calls must give the object registered as the engine's service, since two writers could
    // not replace each other's waiting content.
    EXPECT_EQ(&LatestFileWriter::of(e), &LatestFileWriter::of(e));
    EXPECT_EQ(e.service<LatestFileWriter>(), &LatestFileWriter::of(e));
}
