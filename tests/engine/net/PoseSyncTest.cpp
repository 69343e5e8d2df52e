/*
 * Runs several players, each with its own world and scene, against one server on a simulated
 * network, and checks how an object owned by one player appears to the others. join() connects a
 * player and brings it into the room; frames() then moves the worlds, the server and the network
 * clock together, so nothing travels between players unless a test calls it. The tests move the
 * owner's object and read the counterpart that copy() finds in another player's world.
 */
#include "engine/net/client/PoseSync.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/LoopbackNetwork.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/client/NetworkView.h"
#include "engine/net/server/NetServer.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using namespace engine::net;

namespace {

// 1/64 is exact in binary, so neither the cast to float nor the repeated adding in frames() builds
// up a rounding error.
constexpr double kFrame = 1.0 / 64;

// A player whose scene knows the template "Box": a view, the pose sync and one part, "Arm".
struct Player {
    Player(LoopbackNetwork& net, const std::string& nick) {
        client = &world.engine().setService(std::make_unique<NetClient>(
            world.engine(), NetSettings{}, [&net](const std::string&, uint16_t) { return net.connect(); }));
        client->setNickname(nick);
        world.load([&](Scene& s) {
            GameObject* box = s.createObject("Box");
            s.createObject("Arm", box);
            box->addComponent<NetworkView>();
            box->addComponent<PoseSync>()->parts = {"Arm"};
            box->setActive(false);
            client->registerTemplate("Box", *box);
        });
    }
    // The copy made for another player, or null.
    GameObject* copy() {
        // Copies are told apart by ownership alone and the first match wins, so a test that spawns
        // several remote objects could not choose between them this way.
        for (auto* p : world.scene().findObjectsOfType<PoseSync>())
            if (!p->owned()) return &p->gameObject();
        return nullptr;
    }
    // The world owns the client as a service, so the pointer below is valid only as long as this
    // member lives.
    testing_support::TestWorld world{float(kFrame)};
    NetClient* client = nullptr;
};

class PoseSyncTest : public ::testing::Test {
protected:
    PoseSyncTest() : server(net.server()) { Log::setConsoleEnabled(false); }
    ~PoseSyncTest() override { Log::setConsoleEnabled(true); }

    // The first player creates the room and later ones join it by name, so the order of the calls
    // matters. The frames in between let the connection settle before the room request goes out.
    // Eight frames last 0.125 s, which leaves room for the 0.06 s round trip of the lossy test.
    Player& join(const std::string& nick) {
        players.push_back(std::make_unique<Player>(net, nick));
        Player& p = *players.back();
        p.client->connect();
        frames();
        if (players.size() == 1)
            p.client->createRoom("r", 4, true, true);
        else
            p.client->joinRoom("r");
        frames();
        return p;
    }
    // One frame of every player and the server, then the network clock moves by the frame; `each` runs first.
    void frames(int n = 8, const std::function<void(double)>& each = {}) {
        for (int i = 0; i < n; ++i) {
            if (each) each(time);
            for (auto& p : players) p->world.runFrames(1);
            // The clock moves only after every world and the server have run, so all of them see
            // the same network time within one round.
            server.pump(net.now());
            net.advance(kFrame);
            time += kFrame;
        }
    }

    // The order of these members matters: the server is built from the network, and the players'
    // transport factories keep a reference to it, so it must be created first and destroyed last.
    LoopbackNetwork net{7};
    NetServer server;
    std::vector<std::unique_ptr<Player>> players;
    double time = 0;
};

TEST_F(PoseSyncTest, TheRemoteCopyFollowsWithinTheBufferDelayDespiteLoss) {
    net.setLatency(0.03);
    net.setLoss(0.10);
    Player& a = join("a");
    Player& b = join("b");
    GameObject* mine = a.client->instantiate("Box", {}, Quat::identity());
    ASSERT_TRUE(mine);
    frames();
    GameObject* theirs = b.copy();
    ASSERT_TRUE(theirs);
    const double start = time;
    // The clamp keeps the path at 0 before the start, so x(t - lag) still makes sense when the lag
    // reaches back past it.
    auto x = [&](double t) { return float(2.0 * std::max(0.0, t - start)); };  // 2 m/s along x
    auto* sync = mine->getComponent<PoseSync>();
    // The longest a shown pose may lag: the delay, the latency both ways, a lost pose and a frame.
    const double lag = sync->bufferDelay + 0.06 + 2.0 / sync->sendRate + 2 * kFrame;
    int checked = 0;
    frames(3 * 64, [&](double t) {
        mine->transform().setPosition({x(t), 0, 0});
        mine->find("Arm")->transform().setLocalPosition({0, x(t), 0});
        // The first second is left out while the motion gets going. Of the 192 frames 64 are
        // skipped and 128 checked, which satisfies the count of more than 100 below.
        if (t - start < 1.0) return;
        const float shown = theirs->transform().position().x;
        EXPECT_LE(shown, x(t) + 1e-3f) << t;
        EXPECT_GE(shown, x(t - lag) - 1e-3f) << t;
        // The arm's local y follows the same function as the root's x, so the two agree only if
        // part and root are shown for the same moment. At 2 m/s the tolerance of 0.2 allows 0.1 s
        // between them.
        EXPECT_NEAR(theirs->find("Arm")->transform().localPosition().y, shown, 0.2f);
        ++checked;
    });
    EXPECT_GT(checked, 100);
}

TEST_F(PoseSyncTest, AStalePoseIsIgnoredAndSilenceHoldsTheLastPose) {
    Player& a = join("a");
    Player& b = join("b");
    GameObject* mine = a.client->instantiate("Box", {}, Quat::identity());
    mine->transform().setPosition({5, 0, 0});
    frames(64);
    GameObject* theirs = b.copy();
    ASSERT_TRUE(theirs);
    EXPECT_NEAR(theirs->transform().position().x, 5, 1e-3f);
    auto* view = theirs->getComponent<NetworkView>();
    // Hands the pose straight to the view with sequence number 1, past the network. If it were
    // accepted, the copy would head for x = -50.
    view->receivePose(PoseDelivered{view->viewId(), 1, {{-50, 0, 0}, Quat::identity()}, {}});
    frames(64);
    EXPECT_NEAR(theirs->transform().position().x, 5, 1e-3f) << "an older sequence number than the last heard";
    // Switching off the owner's sync silences it for ten simulated seconds, in which the copy must
    // neither drift nor let its buffer grow past 64 poses.
    mine->getComponent<PoseSync>()->setEnabled(false);
    frames(10 * 64);
    EXPECT_NEAR(theirs->transform().position().x, 5, 1e-3f);
    EXPECT_LE(theirs->getComponent<PoseSync>()->buffered(), 64u);
}

TEST_F(PoseSyncTest, ALateJoinerSeesTheObjectWhereItIsNow) {
    Player& a = join("a");
    GameObject* mine = a.client->instantiate("Box", {}, Quat::identity());
    frames();
    // The move happens before the third player joins, so a copy placed at the spawn pose would sit
    // at the origin and fail the checks.
    mine->transform().setPosition({20, 1, -3});
    frames(32);
    Player& c = join("c");
    frames(4);
    GameObject* theirs = c.copy();
    ASSERT_TRUE(theirs);
    EXPECT_NEAR(theirs->transform().position().x, 20, 1e-3f);
    EXPECT_NEAR(theirs->transform().position().z, -3, 1e-3f);
}

TEST_F(PoseSyncTest, OnlyTheOwnerSends) {
    Player& a = join("a");
    Player& b = join("b");
    GameObject* mine = a.client->instantiate("Box", {1, 0, 0}, Quat::identity());
    frames();
    GameObject* theirs = b.copy();
    ASSERT_TRUE(theirs);
    // The copy's own pose changing must not reach the owner.
    theirs->transform().setPosition({-9, 0, 0});
    frames(64);
    EXPECT_NEAR(mine->transform().position().x, 1, 1e-3f);
    EXPECT_TRUE(mine->getComponent<PoseSync>()->owned());
    EXPECT_FALSE(theirs->getComponent<PoseSync>()->owned());
}

}  // namespace
