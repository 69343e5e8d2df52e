/*
 * Runs real transfers against a loopback server, and reads of local files, and checks their body,
 * status, error text, callbacks and the count of active requests. The fixture installs WebRequests
 * as a service of a test world's engine; get either refuses an address at once or hands back a
 * shared request. Answers arrive as frames run, so the tests step the world until a request is
 * done or its callback has been called, and look at the result after that. Cancelling a request or
 * letting go of it ends it without a callback.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequests.h"
#include "tests/common/TestWorld.h"
#include "tests/common/LoopbackServer.h"

using namespace engine;
using testing_support::LoopbackServer;
using testing_support::TestWorld;

namespace {

class WebRequestsTest : public ::testing::Test {
protected:
    // A generous time-out for every request but the one that is meant to time out, so a loaded machine
    // running the suite in parallel cannot time out the others.
    WebRequestsTest() {
        WebRequestOptions options;
        options.timeoutSeconds = 30;
        options.maxBytes = 1u << 20;
        // The engine takes ownership through the unique_ptr, so requests is a borrowed pointer
        // that is good as long as this service stays installed in world.
        requests = &world.engine().setService(std::make_unique<WebRequests>(world.engine(), options));
    }
    // Steps frames until the predicate holds; the bound is wall-clock, as the transfers are.
    bool stepUntil(const std::function<bool()>& done) {
        // Gives up after 20 seconds and returns false, so callers wrap it in ASSERT_TRUE. That is
        // shorter than the 30-second request time-out: a stalled transfer fails here first.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            world.runFrames(1);
        }
        return true;
    }

    // Declared before world and therefore destroyed after it, so a request still running at the
    // end of a test has its server until the world is gone.
    LoopbackServer server;
    TestWorld world;
    WebRequests* requests = nullptr;
};

// Waits on a request in a timed sequence, the way game components use it.
class Downloader : public Component {
public:
    // Weak, so that a test can see when the request is freed without keeping it alive itself.
    std::weak_ptr<WebRequest> watched;
    std::string url;
    bool finished = false;
    void start() override { startSequence(run()); }
    // A refused address ends the sequence with finished still false and watched empty. Otherwise
    // the shared pointer lives in the coroutine's frame, so destroying a waiting sequence also
    // lets go of the request.
    Sequence run() {
        auto started = engine().service<WebRequests>()->get(url);
        if (!started) co_return;
        auto request = std::move(*started);
        watched = request;
        // By reference: GCC 12 destroys a by-value capture of a co_await temporary twice when the sequence
        // is destroyed while it waits.
        co_await until([&request] { return request->done(); });
        finished = true;
    }
};

}  // namespace

TEST_F(WebRequestsTest, OutcomesAgainstTheLoopbackServer) {
    struct Case {
        std::string path;
        WebContent content;
        bool ok;
        long status;
        std::string errorPart;
        double timeoutSeconds = 30;
    } cases[] = {
        {"/ok", WebContent::Raw, true, 200, ""},
        {"/missing", WebContent::Raw, false, 404, "404"},
        {"/slow", WebContent::Raw, false, 0, "timed out", 0.3},
        {"/big", WebContent::Raw, false, 200, "larger than"},
        {"/png", WebContent::Picture, true, 200, ""},
        {"/ok", WebContent::Picture, false, 200, "not a PNG"},
        {"/redirect-file", WebContent::Raw, false, 302, ""},
    };
    std::vector<std::shared_ptr<WebRequest>> all;
    int callbacks = 0;
    for (auto& c : cases) {
        // Each case changes just the time-out of the service's defaults: 0.3 seconds for /slow, 30
        // for the others.
        WebRequestOptions options = requests->defaults();
        options.timeoutSeconds = c.timeoutSeconds;
        auto started = requests->get(server.url(c.path), c.content, options, [&](const WebRequest&) { ++callbacks; });
        ASSERT_TRUE(started) << c.path << ": " << started.error();
        all.push_back(*started);
    }
    // Counts callbacks instead of polling done(), which also proves that failed requests are
    // answered, not just the successful ones.
    ASSERT_TRUE(stepUntil([&] { return callbacks == int(all.size()); }));
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& r = *all[i];
        const auto& c = cases[i];
        EXPECT_TRUE(r.done()) << c.path;
        EXPECT_EQ(r.ok(), c.ok) << c.path << ": " << r.error();
        // A status of 0 in the table means no reply came in, as with the time-out, and the status
        // is then not compared.
        if (c.status) {
            EXPECT_EQ(r.status(), c.status) << c.path;
        }
        // Searching for an empty string succeeds at position 0, so a row without an errorPart
        // accepts any message. For /redirect-file this leaves the wording of the failure open.
        EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << c.path << ": " << r.error();
        // A failed request must not expose a partial or rejected body, even where the server
        // answered 200, as for /big and for the text asked for as a picture.
        if (!c.ok) {
            EXPECT_TRUE(r.body().empty()) << c.path;
        }
    }
    EXPECT_EQ(toText(all[0]->body()), "hello");
    EXPECT_EQ(requests->active(), 0u);
}

TEST_F(WebRequestsTest, AnswersComeInALaterFrame) {
    bool called = false;
    auto r = requests->get(server.url("/ok"), WebContent::Raw, [&](const WebRequest& q) {
        called = true;
        EXPECT_TRUE(q.ok());
    });
    ASSERT_TRUE(r) << r.error();
    EXPECT_FALSE(called) << "never inside the call that asked";
    ASSERT_TRUE(stepUntil([&] { return called; }));
}

TEST_F(WebRequestsTest, RefusedAddressesDoNotStart) {
    const char* refused[] = {"gopher://example.org/", "ftp://example.org/a.zip", "http:///no-host", "file://relative",
                             "http://exa mple.org/"};
    // The refusal is the return value of get. The callback must stay silent even after a frame has
    // run, or the caller would hear of one failure twice.
    for (const char* url : refused) {
        bool called = false;
        auto r = requests->get(url, WebContent::Raw, [&](const WebRequest&) { called = true; });
        ASSERT_FALSE(r) << url;
        EXPECT_NE(r.error().find("unsupported"), std::string::npos) << url << ": " << r.error();
        world.runFrames(1);
        EXPECT_FALSE(called) << url;
    }
    EXPECT_EQ(requests->active(), 0u);
}

TEST_F(WebRequestsTest, LocalFiles) {
    auto file = world.dataDir() / "song.mp3";
    ASSERT_TRUE(Files::writeAllBytes(file, Bytes{0xFF, 0xFB, 0x90, 0x00}));
    auto found = *requests->get("file://" + file.string(), WebContent::Audio);
    // Dereferenced without a check, since get accepts a well-formed file address even if nothing
    // is there; the missing file shows up later as a failed request.
    auto missing = *requests->get("file://" + (world.dataDir() / "none.mp3").string(), WebContent::Audio);
    ASSERT_TRUE(stepUntil([&] { return found->done() && missing->done(); }));
    EXPECT_TRUE(found->ok()) << found->error();
    EXPECT_EQ(found->body(), (Bytes{0xFF, 0xFB, 0x90, 0x00}));
    EXPECT_FALSE(missing->ok());
    EXPECT_FALSE(missing->error().empty());
}

TEST_F(WebRequestsTest, CancelledOrReleasedRequestsStopAndAreNotAnswered) {
    bool answered = false;
    auto cancelled = *requests->get(server.url("/slow"), WebContent::Raw, [&](const WebRequest&) { answered = true; });
    auto dropped = *requests->get(server.url("/slow"), WebContent::Raw, [&](const WebRequest&) { answered = true; });
    world.runFrames(2);
    // Both transfers must be under way before they are stopped, or the zero count below would
    // prove nothing.
    EXPECT_EQ(requests->active(), 2u);
    cancelled->cancel();
    dropped.reset();
    world.runFrames(1);
    EXPECT_EQ(requests->active(), 0u);
    world.runFrames(2);
    EXPECT_FALSE(answered);
    // A cancelled request never becomes done here, so code that waits on done() alone would wait
    // on after a cancel.
    EXPECT_FALSE(cancelled->done());
}

TEST_F(WebRequestsTest, StoppedSequenceReleasesItsRequest) {
    world.load([&](Scene& scene) {
        auto* d = scene.createObject("Downloader")->addComponent<Downloader>();
        d->url = server.url("/slow");
    });
    world.runFrames(2);
    auto* d = world.scene().findObjectsOfType<Downloader>().front();
    ASSERT_FALSE(d->watched.expired());
    EXPECT_EQ(requests->active(), 1u);
    // Copied out of the component, because d must not be touched once its object has been
    // destroyed.
    auto watched = d->watched;
    world.scene().destroy(&d->gameObject());
    world.runFrames(2);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(requests->active(), 0u);
}

TEST_F(WebRequestsTest, SecureOnlyRequestsAllowHttpsOrThisMachineAndCheckEveryRedirect) {
    WebRequestOptions secure = requests->defaults();
    secure.secureOnly = true;
    // These fail on the address alone, before any transfer. The routes below start from the
    // loopback server, which is allowed, so their refusal can only come from checking the
    // redirect's target.
    const char* refused[] = {"http://example.org/a.png", "file:///etc/hostname", "http://127.example.org/a.png"};
    for (const char* url : refused) {
        auto r = requests->get(url, WebContent::Picture, secure);
        EXPECT_FALSE(r) << url;
    }
    // The last argument is raw header text, so each Location line brings its own line ending.
    server.route("/to-png", 302, "", "Location: " + server.url("/png") + "\r\n");
    server.route("/to-plain", 302, "", "Location: http://example.org/a.png\r\n");
    server.route("/to-file", 302, "", "Location: file:///etc/hostname\r\n");
    struct Case {
        std::string path;
        bool ok;
        std::string errorPart;
    } cases[] = {{"/to-png", true, ""}, {"/to-plain", false, "non-secure"}, {"/to-file", false, "non-secure"}};
    std::vector<std::shared_ptr<WebRequest>> all;
    for (auto& c : cases) {
        auto started = requests->get(server.url(c.path), WebContent::Picture, secure);
        ASSERT_TRUE(started) << c.path << ": " << started.error();
        all.push_back(*started);
    }
    ASSERT_TRUE(stepUntil([&] { return std::all_of(all.begin(), all.end(), [](auto& r) { return r->done(); }); }));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->ok(), cases[i].ok) << cases[i].path << ": " << all[i]->error();
        EXPECT_NE(all[i]->error().find(cases[i].errorPart), std::string::npos) << all[i]->error();
    }
    // One request for /png shows that the permitted redirect was really followed, and followed
    // once.
    EXPECT_EQ(server.requests("/png"), 1);
}

TEST_F(WebRequestsTest, HeldRepliesWaitForTheTest) {
    server.route("/later", 200, "late");
    // The hold is set before the request is made, so the reply cannot slip out first. Twenty
    // frames without an answer then show that the request stays pending until the release.
    server.hold("/later");
    auto r = *requests->get(server.url("/later"), WebContent::Raw);
    for (int i = 0; i < 20; ++i) world.runFrames(1);
    EXPECT_FALSE(r->done());
    server.release("/later");
    ASSERT_TRUE(stepUntil([&] { return r->done(); }));
    EXPECT_EQ(toText(r->body()), "late");
}
