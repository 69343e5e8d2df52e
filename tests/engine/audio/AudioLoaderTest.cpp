/*
 * Writes small sound files to a test data folder, loads them through an AudioLoader and checks
 * what each request holds once the engine has run enough frames. A load returns a shared request
 * at once; it stays open until a later frame delivers the answer on the main thread. So tests step
 * the world before reading the clip or the error, and of those two only one is filled.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/AudioLoader.h"
#include "tests/common/TestWorld.h"
#include "tests/common/SoundFiles.h"

using namespace engine;
using namespace testing_support;

namespace {

// Game seconds: frames go by far faster than real time, and the worker needs a few real milliseconds.
constexpr double timeout = 100000.0;

struct LoaderWorld {
    TestWorld world;
    // Initialised after world, whose engine it needs. The engine owns the loader, and this is only
    // a reference to the service.
    AudioLoader& loader = world.engine().setService<AudioLoader>(std::make_unique<AudioLoader>(world.engine()));

    // Uses EXPECT because ASSERT returns without a value and would not compile here. After a
    // timeout the caller therefore still gets the request, unfinished.
    std::shared_ptr<AudioLoadRequest> loadAndWait(const std::filesystem::path& path) {
        auto request = loader.load(path);
        EXPECT_TRUE(world.runUntil([&] { return request->isDone(); }, timeout));
        return request;
    }
};

}  // namespace

TEST(AudioLoader, ClipArrivesOnTheMainThreadInALaterFrame) {
    LoaderWorld w;
    auto path = w.world.dataDir() / "Horn Sound.wav";
    writeFile(path, wavBytes(*tone(1.5)));
    auto mainThread = std::this_thread::get_id();
    int calls = 0;
    auto request = w.loader.load(path, [&](const AudioLoadRequest& r) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(r.succeeded());
    });
    // Holds even if the worker has already read the file: no frame has run since the load, so
    // nothing can have been delivered.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(w.world.runUntil([&] { return request->isDone(); }, timeout));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->clip()->name(), "Horn Sound");
    EXPECT_DOUBLE_EQ(request->clip()->length(), 1.5);
    EXPECT_EQ(request->error(), "");
}

TEST(AudioLoader, ContentDecidesTheDecoderNotTheName) {
    LoaderWorld w;
    auto path = w.world.dataDir() / "song.mp3";
    // WAV bytes under an .mp3 name: picking the decoder by extension would fail on them.
    writeFile(path, wavBytes(*tone(0.5, 2)));
    auto request = w.loadAndWait(path);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->clip()->channels(), 2);
    EXPECT_DOUBLE_EQ(request->clip()->length(), 0.5);
}

TEST(AudioLoader, FailuresArriveAsErrorTexts) {
    LoaderWorld w;
    std::vector<uint8_t> wav = wavBytes(*tone(1.0));
    // The first half keeps the start of the file, but ends before all the samples its header
    // announces.
    std::vector<uint8_t> cut(wav.begin(), wav.begin() + long(wav.size() / 2));
    writeFile(w.world.dataDir() / "cut.wav", cut);
    writeFile(w.world.dataDir() / "empty.mp3", {});
    std::filesystem::create_directory(w.world.dataDir() / "folder.mp3");
    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"cut.wav", "the file is cut short"},
        {"empty.mp3", "the file is empty"},
        {"missing.mp3", "the file cannot be found"},
        {"folder.mp3", "the file cannot be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto request = w.loadAndWait(w.world.dataDir() / c.file);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->clip(), nullptr);
        EXPECT_EQ(request->error(), c.error);
    }
}

TEST(AudioLoader, FilesAboveTheCapAreNotRead) {
    TestWorld world;
    // The limits go in through the constructor, so this test builds its own loader instead of
    // using LoaderWorld.
    AudioLimits limits;
    limits.maxFileBytes = 1000;
    auto& loader = world.engine().setService<AudioLoader>(std::make_unique<AudioLoader>(world.engine(), limits));
    writeFile(world.dataDir() / "big.wav", wavBytes(*tone(0.1)));
    auto request = loader.load(world.dataDir() / "big.wav");
    ASSERT_TRUE(world.runUntil([&] { return request->isDone(); }, timeout));
    EXPECT_EQ(request->error(), "the file is too large");
}

TEST(AudioLoader, ManyLoadsAllAnswerAndALoaderGoingAwayDropsTheRest) {
    LoaderWorld w;
    auto path = w.world.dataDir() / "a.wav";
    writeFile(path, wavBytes(*tone(0.2)));
    std::vector<std::shared_ptr<AudioLoadRequest>> requests;
    for (int i = 0; i < 8; ++i) requests.push_back(w.loader.load(path));
    ASSERT_TRUE(w.world.runUntil(
        [&] { return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); }); }, timeout));
    for (auto& r : requests) EXPECT_TRUE(r->succeeded());

    // A second loader outside the services, so it can be destroyed alone. No frame runs between
    // its loads and the reset, so none of its answers has been delivered yet.
    auto loader = std::make_unique<AudioLoader>(w.world.engine());
    for (int i = 0; i < 8; ++i) loader->load(path);
    loader.reset();  // must neither hang nor crash; late answers may still be in the queue
    w.world.runFrames(2);
}
