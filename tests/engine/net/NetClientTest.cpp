/*
 * Runs real NetClient instances, each in its own test world, against a real NetServer over a
 * loopback network. A test calls a client method, lets frames() carry the packets back and forth,
 * and then checks the client's state, its callbacks, its log or its scene. Callbacks are written
 * as tagged strings into a list per peer, so their order can be compared too. One test leaves out
 * the server and plays its part by hand, to send packets a proper server would not.
 */
#include "engine/net/client/NetClient.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/LoopbackNetwork.h"
#include "engine/net/client/NetCallbacks.h"
#include "engine/net/client/NetworkView.h"
#include "engine/net/protocol/MessageCodec.h"
#include "engine/net/server/NetServer.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using namespace engine::net;

namespace {

// Writes every callback it receives, tagged, into a shared list.
class Recorder : public NetCallbacks {
public:
    // The list is borrowed, not owned. Several recorders may share one, and the tag then shows
    // which of them heard an event, and in what order.
    Recorder(std::string tag, std::vector<std::string>* out) : tag_(std::move(tag)), out_(out) {}
    void onConnected() override { note("connected"); }
    void onDisconnected(const std::string& cause) override { note("disconnected: " + cause); }
    void onJoinedLobby() override { note("joinedLobby"); }
    void onRoomListUpdate(const std::vector<RoomEntry>& e) override { note("list " + std::to_string(e.size())); }
    void onJoinedRoom() override { note("joinedRoom"); }
    void onCreateRoomFailed(const std::string& r) override { note("createFailed: " + r); }
    void onJoinRoomFailed(const std::string& r) override { note("joinFailed: " + r); }
    void onPlayerEntered(const PlayerStamp& p) override { note("entered " + p.nickname); }
    void onPlayerLeft(const PlayerStamp& p) override { note("left " + p.nickname); }
    void onMasterSwitched(const PlayerStamp& p) override { note("master " + p.nickname); }
    void onLeftRoom() override { note("leftRoom"); }

private:
    void note(const std::string& what) { out_->push_back(tag_ + " " + what); }
    std::string tag_;
    std::vector<std::string>* out_;
};

// One simulated player: a world with its own client service, a template to instantiate, a scene
// view for calls and a recorder. The client pointer is borrowed, as the engine owns the service.
struct Peer {
    Peer(LoopbackNetwork& net, const std::string& nick) {
        // The connect function ignores host and port and hands out a loopback connection, so
        // default settings are enough. The service has to exist before the scene is loaded,
        // because the loading step registers a template with it.
        client = &world.engine().setService(std::make_unique<NetClient>(
            world.engine(), NetSettings{}, [&net](const std::string&, uint16_t) { return net.connect(); }));
        client->setNickname(nick);
        world.load([&](Scene& s) {
            GameObject* truck = s.createObject("TruckTemplate");
            truck->addComponent<NetworkView>();
            // The template is a plain scene object kept inactive, there to be copied by
            // instantiate() and not to take part itself.
            truck->setActive(false);
            client->registerTemplate("Truck", *truck);
            GameObject* chat = s.createObject("Chat");
            // Every peer's scene gets a view with the same id, 1, so a call made on one peer's
            // chat view finds its counterpart in the others.
            chatView = chat->addComponent<NetworkView>(1u);
            s.createObject("Callbacks")->addComponent<Recorder>(nick, &log);
        });
    }
    testing_support::TestWorld world;
    NetClient* client = nullptr;
    NetworkView* chatView = nullptr;
    std::vector<std::string> log;
};

// Holds the network, the server and the peers of a test. The server is built from the network, so
// the network must be declared first; the peers come last and are therefore destroyed before both.
// Console logging is off for the length of each test.
class NetClientTest : public ::testing::Test {
protected:
    NetClientTest() : server(net.server()) { Log::setConsoleEnabled(false); }
    ~NetClientTest() override { Log::setConsoleEnabled(true); }

    // Adds a player that is not yet connected. Peers are held by pointer, so references returned
    // earlier stay valid when the vector grows.
    Peer& peer(const std::string& nick) {
        peers.push_back(std::make_unique<Peer>(net, nick));
        return *peers.back();
    }
    // Moves everything on in a fixed order: each peer runs a frame, the server handles what
    // arrived, then the clock advances by 1/64 second. A reply from the server is thus seen by the
    // peers in the following turn at the earliest. Six turns, about 0.09 seconds, leave room for a
    // few such exchanges.
    void frames(int n = 6) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : peers) p->world.runFrames(1);
            server.pump(net.now());
            net.advance(1.0 / 64);
        }
    }
    // Connects first and waits for that to finish before asking for the room. Actor numbers follow
    // the order of these calls: the creator gets 1, the next to join 2, and so on.
    Peer& inRoom(const std::string& nick, const std::string& room, bool create) {
        Peer& p = peer(nick);
        p.client->connect();
        frames();
        if (create)
            p.client->createRoom(room, 10, true, true);
        else
            p.client->joinRoom(room);
        frames();
        return p;
    }

    LoopbackNetwork net;
    NetServer server;
    std::vector<std::unique_ptr<Peer>> peers;
};

TEST_F(NetClientTest, StatesAndCallbacksFollowTheSession) {
    Peer& a = peer("Ana");
    EXPECT_EQ(a.client->stateName(), "Disconnected");
    a.client->connect();
    // States such as "Connecting" and "JoiningLobby" are checked before any frame has run, which
    // shows that the call itself sets them and not the server's answer.
    EXPECT_EQ(a.client->stateName(), "Connecting");
    frames();
    EXPECT_EQ(a.client->stateName(), "Connected");
    EXPECT_TRUE(a.client->isConnected());
    a.client->joinLobby();
    EXPECT_EQ(a.client->stateName(), "JoiningLobby");
    frames();
    EXPECT_TRUE(a.client->inLobby());
    EXPECT_EQ(a.client->playerCount(), 1u);
    a.client->createRoom("r", 4, true, true);
    EXPECT_EQ(a.client->stateName(), "JoiningRoom");
    frames();
    EXPECT_EQ(a.client->stateName(), "InRoom");
    EXPECT_TRUE(a.client->isMaster());
    a.client->leaveRoom();
    EXPECT_EQ(a.client->stateName(), "LeavingRoom");
    frames();
    // Leaving a room ends in "Connected", not back in the lobby, even though this client had
    // joined the lobby before.
    EXPECT_EQ(a.client->stateName(), "Connected");
    EXPECT_EQ(a.log, (std::vector<std::string>{"Ana connected", "Ana joinedLobby", "Ana list 0", "Ana joinedRoom",
                                               "Ana leftRoom"}));
}

// A refusal must not strand the client in "JoiningRoom". Having asked from the lobby, it is back
// there after each refusal, and the reason reaches the callback that belongs to the request,
// create or join.
TEST_F(NetClientTest, RefusedCreateAndJoinReportTheirReasonAndGoBackToTheLobby) {
    inRoom("a", "taken", true);
    Peer& b = peer("b");
    b.client->connect();
    frames();
    b.client->joinLobby();
    frames();
    b.log.clear();
    b.client->createRoom("taken", 4, true, true);
    frames();
    EXPECT_EQ(b.client->stateName(), "InLobby");
    b.client->joinRoom("missing");
    frames();
    EXPECT_EQ(b.client->stateName(), "InLobby");
    EXPECT_EQ(b.log, (std::vector<std::string>{"b createFailed: A room by that name exists.",
                                               "b joinFailed: No open room by that name."}));
}

TEST_F(NetClientTest, PlayersMasterSwitchAndCallbackOrder) {
    Peer& a = inRoom("a", "r", true);
    Peer& b = inRoom("b", "r", false);
    // A second callback component on b, created after the first: it hears each event after it.
    b.world.scene().createObject("Second")->addComponent<Recorder>("b2", &b.log);
    Peer& c = inRoom("c", "r", false);
    ASSERT_EQ(c.client->players().size(), 3u);
    EXPECT_EQ(c.client->players()[0].nickname, "a");
    EXPECT_EQ(c.client->localPlayer()->actor, 3u);
    b.log.clear();
    a.client->disconnect();
    frames();
    // Each event goes to both recorders before the next event is reported, and the departure comes
    // before the switch of master. Handlers can therefore count on the old master being announced
    // as gone first.
    EXPECT_EQ(b.log, (std::vector<std::string>{"b left a", "b2 left a", "b master b", "b2 master b"}));
    EXPECT_TRUE(b.client->isMaster());
    EXPECT_FALSE(c.client->isMaster());
}

TEST_F(NetClientTest, AFailedConnectionAndARefusalReportTheirCause) {
    Peer& lost = peer("x");
    // Replaces the peer's client with one whose connect function returns null, as when no
    // connection can be opened.
    lost.world.engine().setService(std::make_unique<NetClient>(lost.world.engine(), NetSettings{},
                                                               [](const std::string&, uint16_t) { return nullptr; }));
    // Fetched again from the engine, since the peer's own pointer was set for the client that has
    // just been replaced.
    NetClient& unreachable = *lost.world.engine().service<NetClient>();
    lost.world.scene().createObject("cb")->addComponent<Recorder>("x", &lost.log);
    unreachable.connect();
    // No frame has run since connect(), so the failure is reported from within that call.
    ASSERT_FALSE(lost.log.empty());
    // A result of 0 from rfind with start position 0 means the text begins with this prefix; the
    // rest of the message is left open.
    EXPECT_EQ(lost.log.back().rfind("x disconnected: Could not open", 0), 0u) << lost.log.back();
    // The hex escape ends at the n, which is no hex digit, so the name holds one control character
    // between "bad" and "name".
    Peer& bad = peer("bad\x01name");
    bad.client->connect();
    frames();
    ASSERT_FALSE(bad.log.empty());
    EXPECT_EQ(bad.log.back(), "bad\x01name disconnected: Invalid nickname.");
    EXPECT_EQ(bad.client->stateName(), "Disconnected");
}

TEST_F(NetClientTest, RemoteCallsByNameGetTheStampsAndMismatchesAreDroppedOnce) {
    Peer& a = inRoom("a", "r", true);
    Peer& b = inRoom("b", "r", false);
    std::vector<std::string> heard;
    // The handler declares two string arguments. Calls that do not match this list are dropped
    // before it runs, which is why it can read the second string without checking.
    a.chatView->on("chat", {ArgumentType::String, ArgumentType::String}, [&](const CallInfo& info, const auto& args) {
        heard.push_back(info.sender.nickname + ":" + std::get<std::string>(args[1]));
    });
    b.chatView->call("chat", CallTarget::Master, {std::string("a"), std::string("hi")});
    b.chatView->call("chat", CallTarget::Master, {int32_t(1)});
    // A second mismatch under the same method name, to show that the log line appears once and not
    // per call.
    b.chatView->call("chat", CallTarget::Master, {int32_t(2)});
    b.chatView->call("unknown", CallTarget::Master, {});
    // View 77 exists in b's world alone. The server passes the call on, and a, as master, finds no
    // view to give it to.
    NetworkView* stray = b.world.scene().createObject("Stray")->addComponent<NetworkView>(77u);
    stray->call("x", CallTarget::Master, {});
    stray->call("x", CallTarget::Master, {});
    frames();
    EXPECT_EQ(a.world.log().count("call for an unknown view: 77"), 1);
    // The name comes from the sender's stamp in the call info and the text from the second
    // argument, so the result is "b:hi" although the first argument says "a".
    EXPECT_EQ(heard, (std::vector<std::string>{"b:hi"}));
    EXPECT_EQ(a.world.log().count("Dropped remote call 'chat'"), 1);
    EXPECT_EQ(a.world.log().count("Dropped remote call 'unknown'"), 1);
}

TEST_F(NetClientTest, NetworkedCreationPoseAndDestroy) {
    Peer& a = inRoom("a", "r", true);
    Peer& lonely = peer("l");
    EXPECT_EQ(lonely.client->instantiate("Truck", {}, {}), nullptr) << "not in a room";
    GameObject* mine = a.client->instantiate("Truck", {1, 2, 3}, Quat::identity());
    ASSERT_NE(mine, nullptr);
    // The object exists at once, before any frame. Its id comes from the player's range: actor 1
    // starts at 1001.
    EXPECT_EQ(mine->getComponent<NetworkView>()->viewId(), 1001u);
    EXPECT_EQ(a.client->instantiate("NoSuchTemplate", {}, {}), nullptr);
    // b joins after the object was created, so its copy has to come from what the server tells a
    // late joiner.
    Peer& b = inRoom("b", "r", false);
    NetworkView* copy = nullptr;
    b.world.scene().walk([&](GameObject& o) {
        if (auto* v = o.getComponent<NetworkView>(); v && v->viewId() == 1001) copy = v;
        return true;
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(copy->isMine());
    std::vector<Vec3> poses;
    copy->onPose([&](const NetPose& p, const std::vector<PartPose>&) { poses.push_back(p.position); });
    // The pose is given explicitly here. Further down, sendTransform() takes it from the object's
    // transform instead.
    mine->getComponent<NetworkView>()->sendPose({{4, 5, 6}, {}});
    frames();
    EXPECT_EQ(poses, (std::vector<Vec3>{{4, 5, 6}}));
    mine->transform().setPosition({7, 8, 9});
    mine->getComponent<NetworkView>()->sendTransform();
    frames();
    EXPECT_EQ(poses.back(), (Vec3{7, 8, 9}));
    a.client->destroy(*mine);
    frames();
    bool left = false;
    // Searches the scene again by id instead of using the earlier pointer, which may refer to an
    // object that no longer exists.
    b.world.scene().walk([&](GameObject& o) {
        if (auto* v = o.getComponent<NetworkView>(); v && v->viewId() == 1001) left = true;
        return true;
    });
    EXPECT_FALSE(left);
}

// Has no NetServer: the test polls the network's server end and sends the packets itself. That is
// how a client can be given an unknown type or a message that belongs to the other direction.
TEST(NetClient, BadServerPacketsAreDroppedAndLogged) {
    Log::setConsoleEnabled(false);
    LoopbackNetwork net;
    Peer p(net, "x");
    p.client->connect();
    p.world.runFrames(1);
    TransportEvent e;
    // Draining the events yields the peer id needed to answer. They all come from the one client,
    // so the last id is as good as the first.
    PeerId peer = 0;
    while (net.server().poll(e)) peer = e.peer;
    net.server().send(peer, Channel::Reliable, {0xee, 1});
    // This packet decodes correctly, so it gets past the codec and must be turned away for its
    // direction.
    net.server().send(peer, Channel::Reliable, MessageCodec::encode(JoinLobby{}));
    net.server().send(peer, Channel::Reliable, MessageCodec::encode(Welcome{4}));
    p.world.runFrames(1);
    EXPECT_TRUE(p.world.log().contains("bad packet from the server: unknown message type"));
    EXPECT_TRUE(p.world.log().contains("client message from the server"));
    EXPECT_EQ(p.client->stateName(), "Connected") << "the good packet after them is still taken";
    Log::setConsoleEnabled(true);
}

// No frames run between the creations, so the client enforces the cap itself without waiting for
// the server. The object over the cap yields null and a log line.
TEST_F(NetClientTest, CreationIsRefusedOverTheCap) {
    Peer& a = inRoom("a", "r", true);
    for (int i = 0; i < NetClient::objectCap; ++i) ASSERT_NE(a.client->instantiate("Truck", {}, {}), nullptr) << i;
    EXPECT_EQ(a.client->instantiate("Truck", {}, {}), nullptr);
    EXPECT_TRUE(a.world.log().contains("over the cap"));
}

TEST_F(NetClientTest, AnUnknownTemplateArrivingIsDroppedAndLogged) {
    Peer& a = inRoom("a", "r", true);
    Peer& b = inRoom("b", "r", false);
    // Registers an existing template under a second name on a alone. The creation works there,
    // while b receives a name it cannot resolve and must go on without the object.
    a.client->registerTemplate("OnlyHere", *a.world.scene().find("TruckTemplate"));
    ASSERT_NE(a.client->instantiate("OnlyHere", {}, {}), nullptr);
    frames();
    EXPECT_TRUE(b.world.log().contains("creation of an unknown template: OnlyHere"));
}

}  // namespace
