/*
 * Tests the server's rules by speaking the protocol to it through raw clients, without the client
 * library in between. A test sends messages, settles the rig so that they are handled and
 * answered, and then looks at what each client received, whether it was closed, and the server's
 * counters. This covers admission, lobby lists, rooms and their master, calls and their stamps,
 * networked objects, and the limits on traffic and capacity. Where a limit matters, the tests
 * mostly read it from the server, so they follow a change of the defaults.
 */
#include "engine/net/server/NetServer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/net/RawClient.h"

using namespace engine;
using namespace engine::net;
using nettest::RawClient;
using nettest::ServerRig;

namespace {

// The members are public because the tables of cases hold lambdas that receive the fixture from
// outside the class. The rig is declared before the clients, so the clients, which use its
// network, are destroyed first.
class NetServerTest : public ::testing::Test {
public:
    explicit NetServerTest(ServerLimits limits = {}) : rig(limits) { engine::Log::setConsoleEnabled(false); }
    ~NetServerTest() override { engine::Log::setConsoleEnabled(true); }

    // Connects and sends the hello, then settles, so the welcome or refusal has been received on
    // return. The address stands for the machine a client comes from; clients that don't name one
    // share the same address, and so any limit kept per address.
    RawClient& player(const std::string& nick, uint32_t address = 0x7f000001) {
        clients.push_back(std::make_unique<RawClient>(rig.net, address));
        clients.back()->hello(nick);
        settle();
        return *clients.back();
    }
    // Gathers all clients of the fixture for one settle. A client that a test builds outside the
    // list has to be settled separately.
    void settle() {
        std::vector<RawClient*> all;
        for (auto& c : clients) all.push_back(c.get());
        rig.settle(all);
    }
    // Moves the clock first and settles afterwards, so the server handles the elapsed time and its
    // effects have arrived on return.
    void advance(double s) {
        rig.net.advance(s);
        settle();
    }
    // Returns after the request has been handled, but does not check that it succeeded. The
    // maximum is used for a create and ignored for a join.
    RawClient& inRoom(const std::string& nick, const std::string& room, bool create = false, int max = 10) {
        RawClient& c = player(nick);
        if (create)
            c.send(CreateRoom{room, static_cast<uint8_t>(max), true, true});
        else
            c.send(JoinRoom{room});
        settle();
        return c;
    }
    // Every RoomList entry sent to `c` since it was last cleared, flattened.
    static std::vector<RoomEntry> entries(const RawClient& c) {
        std::vector<RoomEntry> out;
        for (const RoomList& l : c.all<RoomList>()) out.insert(out.end(), l.entries.begin(), l.entries.end());
        return out;
    }

    ServerRig rig;
    std::vector<std::unique_ptr<RawClient>> clients;
};

TEST_F(NetServerTest, HelloIsWelcomedAndAWrongVersionRefusedWithItsReason) {
    RawClient& ok = player("Ana");
    ASSERT_NE(ok.last<Welcome>(), nullptr);
    EXPECT_EQ(ok.last<Welcome>()->playerCount, 1u);
    // Built by hand because player() offers no way to send another protocol version.
    clients.push_back(std::make_unique<RawClient>(rig.net));
    clients.back()->hello("Old", protocolVersion + 1);
    settle();
    ASSERT_NE(clients.back()->last<Refused>(), nullptr);
    // Looks for the words and not the whole sentence, so the rest of the reason may change.
    EXPECT_NE(clients.back()->last<Refused>()->reason.find("Protocol version"), std::string::npos);
    EXPECT_TRUE(clients.back()->closed);
}

// Covers an empty name, a tab, 25 characters, and U+0085, a control character that takes two bytes
// in UTF-8. The accepted names mark the edges: 24 characters are allowed, and so is a name made of
// spaces.
TEST_F(NetServerTest, InvalidNicknamesAreRefused) {
    for (std::string nick :
         {std::string(""), std::string("tab\there"), std::string(25, 'x'), std::string("c1\xc2\x85")}) {
        RawClient& c = player(nick);
        EXPECT_TRUE(c.closed) << nick;
        EXPECT_EQ(c.last<Welcome>(), nullptr) << nick;
    }
    EXPECT_FALSE(player(std::string(24, 'x')).closed);
    EXPECT_FALSE(player("   ").closed);
}

TEST_F(NetServerTest, JoiningTheLobbyGivesTheFullVisibleListInParts) {
    for (int i = 0; i < 45; ++i) inRoom("p" + std::to_string(i), "room" + std::to_string(i), true);
    // No room called "secret" exists yet, so this join is refused and leaves a connected player
    // without a room. The create that follows makes the room, with its visible flag off.
    inRoom("hidden", "secret", false);
    clients.back()->send(CreateRoom{"secret", 4, false, true});
    settle();
    RawClient& looker = player("look");
    looker.send(JoinLobby{});
    settle();
    auto lists = looker.all<RoomList>();
    ASSERT_EQ(lists.size(), 3u);
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_TRUE(lists[i].full);
        // All parts are marked full, and just the final one is marked last, so a client can tell
        // when the list is complete. Each part must also stay below the packet size limit.
        EXPECT_EQ(lists[i].last, i + 1 == lists.size());
        EXPECT_LT(MessageCodec::encode(lists[i]).size(), maxPacketBytes);
    }
    auto all = entries(looker);
    EXPECT_EQ(all.size(), 45u);
    for (const RoomEntry& e : all) EXPECT_NE(e.name, "secret");
    ASSERT_NE(looker.last<PlayerCount>(), nullptr);
    // 45 room owners, the owner of the hidden room and the looker make 47. The hidden room is
    // missing from the list, but its player is counted.
    EXPECT_EQ(looker.last<PlayerCount>()->count, 47u);
    looker.clear();
    looker.send(JoinLobby{});
    settle();
    EXPECT_TRUE(looker.received.empty()) << "joining the lobby while in it does nothing";
}

// One change to a room of three places and the entry a lobby member should see for it. The entry's
// fields after the name are players, maximum, open, visible and removed.
struct Change {
    const char* name;
    std::function<void(NetServerTest& t, RawClient& master)> act;
    RoomEntry expected;
};

TEST_F(NetServerTest, LobbyMembersGetTheChanges) {
    std::vector<Change> table{
        {"count", [](NetServerTest& t, RawClient&) { t.inRoom("b", "r"); }, {"r", 2, 3, true, true, false}},
        // Two joins handled in one pump: one batch.
        {"full",
         [](NetServerTest& t, RawClient&) {
             // player() settles, so both clients have to be connected before either join is sent.
             // Otherwise the first join would be handled on its own and two batches would go out.
             RawClient& b = t.player("b");
             RawClient& c = t.player("c");
             b.send(JoinRoom{"r"});
             c.send(JoinRoom{"r"});
         },
         {"r", 3, 3, true, true, false}},
        {"closed",
         [](NetServerTest&, RawClient& m) {
             m.send(UpdateRoom{false, true});
         },
         {"r", 1, 3, false, true, false}},
        {"invisible",
         [](NetServerTest&, RawClient& m) {
             // To the lobby, a room that turns invisible looks like one that has gone: the entry
             // arrives with its removed flag set.
             m.send(UpdateRoom{true, false});
         },
         {"r", 1, 3, true, false, true}},
        {"removed", [](NetServerTest&, RawClient& m) { m.send(LeaveRoom{}); }, {"r", 0, 3, true, true, true}},
    };
    for (const Change& c : table) {
        // All cases run on the same server and create a room named "r". The clients of the
        // previous case must be gone first, or the name would still be taken. References to them
        // end here as well.
        clients.clear();
        RawClient& looker = player("look");
        looker.send(JoinLobby{});
        RawClient& master = inRoom("m", "r", true, 3);
        // Drops the list sent on joining and the entry for the room's creation, leaving just the
        // change under test.
        looker.clear();
        c.act(*this, master);
        settle();
        auto changes = looker.all<RoomList>();
        ASSERT_FALSE(changes.empty()) << c.name;
        EXPECT_FALSE(changes.back().full) << c.name;
        auto got = entries(looker);
        EXPECT_EQ(got.back(), c.expected) << c.name;
        if (std::string(c.name) == "full") {
            EXPECT_EQ(changes.size(), 1u) << "changes of one pump go out in one batch";
        }
    }
}

TEST_F(NetServerTest, PlayerCountGoesToTheLobbyEveryFewSeconds) {
    RawClient& looker = player("look");
    looker.send(JoinLobby{});
    settle();
    player("other");
    // Clears any count already received, so the one checked below must have come with the passing
    // of time.
    looker.clear();
    advance(rig.server.limits().playerCountSeconds + 0.1);
    ASSERT_NE(looker.last<PlayerCount>(), nullptr);
    EXPECT_EQ(looker.last<PlayerCount>()->count, 2u);
}

// A situation to set up, one request made in it, and the exact reason expected.
struct Refusal {
    const char* name;
    std::function<void(NetServerTest&)> setup;
    NetMessage attempt;
    std::string reason;
};

TEST_F(NetServerTest, RoomRefusalsCarryTheirReason) {
    std::vector<Refusal> table{
        {"taken name", [](NetServerTest& t) { t.inRoom("a", "r", true); }, CreateRoom{"r", 4, true, true},
         "A room by that name exists."},
        {"maximum over the cap", [](NetServerTest&) {}, CreateRoom{"big", 11, true, true},
         "The maximum must be 1 to 10."},
        {"full room", [](NetServerTest& t) { t.inRoom("a", "r", true, 1); }, JoinRoom{"r"}, "The room is full."},
        {"closed room",
         [](NetServerTest& t) {
             t.inRoom("a", "r", true).send(UpdateRoom{false, true});
         },
         JoinRoom{"r"}, "The room is closed."},
        {"missing room", [](NetServerTest&) {}, JoinRoom{"nope"}, "No open room by that name."},
        {"full private room",
         [](NetServerTest& t) {
             t.player("a").send(CreateRoom{"123456", 1, false, true});
         },
         JoinRoom{"123456"}, "No open room by that name."},
        {"closed private room",
         [](NetServerTest& t) {
             RawClient& a = t.player("a");
             a.send(CreateRoom{"654321", 4, false, true});
             // The room must exist before it can be updated, so the create is settled first.
             t.settle();
             a.send(UpdateRoom{false, false});
         },
         JoinRoom{"654321"}, "No open room by that name."},
    };
    for (const Refusal& r : table) {
        // The server is shared by all rows, and "r" is created in several of them, so the earlier
        // owners have to go before the next setup.
        clients.clear();
        r.setup(*this);
        settle();
        RawClient& c = player("try");
        c.send(r.attempt);
        settle();
        ASSERT_NE(c.last<RoomRefused>(), nullptr) << r.name;
        EXPECT_EQ(c.last<RoomRefused>()->reason, r.reason) << r.name;
        EXPECT_EQ(c.last<RoomJoined>(), nullptr) << r.name;
        rig.net.advance(120);  // the failed-join limit refills
    }
}

// The looker waits in the lobby from before the room exists and is never cleared. An empty result
// therefore covers the first list as well as the changes sent on creation and on the join.
TEST_F(NetServerTest, PrivateRoomIsJoinedByItsNameAndNeverListed) {
    RawClient& looker = player("look");
    looker.send(JoinLobby{});
    RawClient& a = player("a");
    a.send(CreateRoom{"482913", 4, false, true});
    settle();
    RawClient& b = player("b");
    b.send(JoinRoom{"482913"});
    settle();
    ASSERT_NE(b.last<RoomJoined>(), nullptr);
    EXPECT_EQ(b.last<RoomJoined>()->players.size(), 2u);
    EXPECT_TRUE(entries(looker).empty());
}

TEST_F(NetServerTest, MasterMovesToTheLowestActorAndAnEmptyRoomGoes) {
    RawClient& a = inRoom("a", "r", true);
    RawClient& b = inRoom("b", "r");
    RawClient& c = inRoom("c", "r");
    ASSERT_NE(c.last<RoomJoined>(), nullptr);
    // c came third and is actor 3. The creator is first in the player list and carries the master
    // flag.
    EXPECT_EQ(c.last<RoomJoined>()->localActor, 3u);
    EXPECT_TRUE(c.last<RoomJoined>()->players[0].master);
    // Actor 2 leaves while a is still master. When a then drops without a leave message, 3 is the
    // lowest actor left.
    b.send(LeaveRoom{});
    settle();
    a.drop();
    settle();
    ASSERT_NE(c.last<MasterSwitched>(), nullptr);
    EXPECT_EQ(c.last<MasterSwitched>()->actor, 3u);
    EXPECT_EQ(rig.server.roomCount(), 1u);
    c.send(LeaveRoom{});
    settle();
    EXPECT_EQ(rig.server.roomCount(), 0u);
    RawClient& d = inRoom("d", "r", true);
    EXPECT_EQ(d.last<RoomJoined>()->localActor, 1u) << "a new room under the old name starts again at 1";
}

// The calls come from three senders and are settled together. Each receiver must see the calls it
// gets in the same relative order, or worlds driven by them would drift apart.
TEST_F(NetServerTest, CallsGoToTheMasterToAllOrToTheOthersInOneOrder) {
    RawClient& a = inRoom("a", "r", true);
    RawClient& b = inRoom("b", "r");
    RawClient& c = inRoom("c", "r");
    for (RawClient* x : {&a, &b, &c}) x->clear();
    b.send(SendCall{1, "toMaster", CallTarget::Master, {}, 0});
    b.send(SendCall{1, "toOthers", CallTarget::Others, {}, 0});
    b.send(SendCall{1, "one", CallTarget::All, {int32_t(1)}, 0});
    c.send(SendCall{1, "two", CallTarget::All, {int32_t(2)}, 0});
    a.send(SendCall{1, "three", CallTarget::All, {int32_t(3)}, 0});
    settle();
    auto names = [](const RawClient& x) {
        std::vector<std::string> n;
        for (const auto& call : x.all<CallDelivered>()) n.push_back(call.method);
        return n;
    };
    // a is the master and gets everything. b does not get its own call to Others, nor the one to
    // the master; c misses just the call to the master.
    EXPECT_EQ(names(a), (std::vector<std::string>{"toMaster", "toOthers", "one", "two", "three"}));
    EXPECT_EQ(names(b), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(names(c), (std::vector<std::string>{"toOthers", "one", "two", "three"}));
    EXPECT_EQ(b.all<CallDelivered>()[0].sender, (PlayerStamp{2, "b", false}));
}

// A call carries the sender as the server knows it, whatever its arguments claim. A sender may
// name an earlier call as the origin, and the server adds that call's author if the call was
// delivered to this sender a short time ago. Otherwise the call still goes out, but without an
// origin.
TEST_F(NetServerTest, StampsAreTheServersAndAnOriginNeedsADeliveredCall) {
    RawClient& master = inRoom("m", "r", true);
    RawClient& author = inRoom("author", "r");
    RawClient& other = inRoom("other", "r");
    author.send(
        SendCall{1, "chat", CallTarget::Master, {std::string("m"), std::string("hi"), std::string("I am m")}, 0});
    settle();
    ASSERT_NE(master.last<CallDelivered>(), nullptr);
    uint32_t delivered = master.last<CallDelivered>()->callId;
    EXPECT_EQ(master.last<CallDelivered>()->sender, (PlayerStamp{2, "author", false}));
    master.send(SendCall{1, "relay", CallTarget::All, {std::string("hi")}, delivered});
    // `other` uses a real call id, but the call went to the master alone. Knowing the number is
    // not enough.
    other.send(SendCall{1, "forged", CallTarget::All, {}, delivered});  // never delivered to `other`
    settle();
    auto calls = other.all<CallDelivered>();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "relay");
    EXPECT_EQ(calls[0].sender, (PlayerStamp{1, "m", true}));
    ASSERT_TRUE(calls[0].hasOrigin);
    EXPECT_EQ(calls[0].origin, (PlayerStamp{2, "author", false}));
    EXPECT_EQ(calls[1].method, "forged");
    EXPECT_FALSE(calls[1].hasOrigin);
    // One second past the window, the id that worked for the master before no longer yields an
    // origin.
    advance(rig.server.limits().originWindowSeconds + 1);
    master.clear();
    master.send(SendCall{1, "late", CallTarget::All, {}, delivered});
    settle();
    ASSERT_NE(master.last<CallDelivered>(), nullptr);
    EXPECT_FALSE(master.last<CallDelivered>()->hasOrigin) << "an origin is named only shortly after delivery";
}

TEST_F(NetServerTest, NetworkedObjectsReachLateJoinersWithTheirLastPoseAndGoWithTheirOwner) {
    RawClient& owner = inRoom("o", "r", true);
    RawClient& other = inRoom("x", "r");
    NetPose start{{1, 0, 0}, {}}, moved{{5, 0, 2}, {}};
    owner.send(CreateObject{1001, "Truck", start});
    // Actor 1 may use ids such as 1001, while 2001 falls in the range of actor 2. The other player
    // must therefore see one creation, not two.
    owner.send(CreateObject{2001, "Truck", start});  // outside the creator's range
    settle();
    // Settling before this makes sure the object exists when its pose arrives on the other
    // channel.
    owner.send(SendPose{1001, 1, moved, {{"wheel", moved}}}, Channel::Unreliable);
    other.send(SendPose{1001, 2, start, {}}, Channel::Unreliable);  // not the owner
    other.send(DestroyObject{1001});
    settle();
    ASSERT_EQ(other.all<ObjectCreated>().size(), 1u);
    ASSERT_EQ(other.all<PoseDelivered>().size(), 1u);
    EXPECT_TRUE(other.all<ObjectDestroyed>().empty());
    RawClient& late = inRoom("late", "r");
    ASSERT_EQ(late.all<ObjectCreated>().size(), 1u);
    // The late joiner is told of the object at its last pose, (5, 0, 2), and not where it was
    // created. The pose message that follows brings the part, which the creation message has no
    // place for.
    EXPECT_EQ(late.all<ObjectCreated>()[0].pose, moved);
    ASSERT_EQ(late.all<PoseDelivered>().size(), 1u);
    EXPECT_EQ(late.all<PoseDelivered>()[0].parts.size(), 1u);
    owner.send(LeaveRoom{});
    settle();
    ASSERT_EQ(late.all<ObjectDestroyed>().size(), 1u);
    // Leaving the room is enough to remove the owner's objects; no destroy message was sent by the
    // owner.
    EXPECT_EQ(late.all<ObjectDestroyed>()[0].viewId, 1001u);
}

TEST_F(NetServerTest, LiveObjectsPerPlayerAreCapped) {
    RawClient& owner = inRoom("o", "r", true);
    RawClient& other = inRoom("x", "r");
    // Ids 1001 to 1012 all lie in the owner's range, so the ones that fail to arrive are held back
    // by the cap and not by their number.
    for (uint32_t i = 1; i <= 12; ++i) owner.send(CreateObject{1000 + i, "Truck", {}});
    settle();
    EXPECT_EQ(other.all<ObjectCreated>().size(), static_cast<size_t>(rig.server.limits().objectsPerPlayer));
}

// Sends 400 calls at once. The room must receive no more than one second's allowance, and the
// sender must be told why before it is closed. The later join and call show that the remaining
// player is still served.
TEST_F(NetServerTest, AFlooderIsCutOffAndTheRoomStillServed) {
    RawClient& a = inRoom("a", "r", true);
    RawClient& flooder = inRoom("f", "r");
    for (int i = 0; i < 400; ++i) flooder.send(SendCall{1, "spam", CallTarget::All, {}, 0});
    settle();
    auto spam = a.all<CallDelivered>().size();
    EXPECT_LE(spam, static_cast<size_t>(rig.server.limits().callsPerSecond));
    EXPECT_TRUE(flooder.closed);
    ASSERT_NE(flooder.last<Refused>(), nullptr);
    EXPECT_GT(rig.server.stats().rateDropped, 0u);
    RawClient& b = inRoom("b", "r");
    a.clear();
    b.send(SendCall{1, "hello", CallTarget::All, {}, 0});
    settle();
    ASSERT_EQ(a.all<CallDelivered>().size(), 1u);
}

// In a room where the master relays chat, the master sends far more calls than any single player.
// Charging a relay to the author of the original call keeps one talkative player from using up the
// master's allowance.
TEST_F(NetServerTest, ARelayIsChargedToItsOrigin) {
    RawClient& master = inRoom("m", "r", true);
    RawClient& chatty = inRoom("chatty", "r");
    RawClient& calm = inRoom("calm", "r");
    int limit = static_cast<int>(rig.server.limits().callsPerSecond);
    // Exactly the allowance, so every call is still delivered but nothing remains in chatty's
    // bucket for the relays. calm has used one call and has plenty left.
    for (int i = 0; i < limit; ++i) chatty.send(SendCall{1, "chat", CallTarget::Master, {}, 0});
    calm.send(SendCall{1, "chat", CallTarget::Master, {}, 0});
    settle();
    auto toMaster = master.all<CallDelivered>();
    ASSERT_EQ(toMaster.size(), static_cast<size_t>(limit + 1));
    calm.clear();
    // The master relays one call more than its own limit allows. The origin id is what moves the
    // charge to the author.
    for (const CallDelivered& d : toMaster) master.send(SendCall{1, "relay", CallTarget::All, {}, d.callId});
    settle();
    // Every relay of chatty's calls is charged to chatty, whose bucket is empty; calm's relay passes, and the
    // master's own bucket is untouched by it all.
    auto relayed = calm.all<CallDelivered>();
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].origin.nickname, "calm");
    calm.clear();
    master.send(SendCall{1, "own", CallTarget::All, {}, 0});
    settle();
    EXPECT_EQ(calm.all<CallDelivered>().size(), 1u);
}

// Sends exactly as many undecodable packets as it takes to close the connection, and expects each
// to be counted. An oversized packet has its own counter, and a single one does not close the
// client.
TEST_F(NetServerTest, BadPacketsAreCountedAndCutTheClientOff) {
    RawClient& c = player("bad");
    for (int i = 0; i < rig.server.limits().badPacketsToCut; ++i) c.sendBytes({0xee, 1, 2});
    settle();
    EXPECT_TRUE(c.closed);
    EXPECT_EQ(rig.server.stats().malformed, static_cast<uint64_t>(rig.server.limits().badPacketsToCut));
    RawClient& big = player("big");
    big.sendBytes(Bytes(rig.server.limits().maxMessageBytes + 1, 3));
    settle();
    EXPECT_EQ(rig.server.stats().oversized, 1u);
    EXPECT_FALSE(big.closed) << "one bad packet alone is only dropped";
}

TEST_F(NetServerTest, BadTrafficLogLinesAreRateLimited) {
    engine::LogCapture log;
    // One bad packet from each of 40 clients, so that none reaches the cut-off and all 40 are
    // counted, while far fewer lines are written.
    for (int i = 0; i < 40; ++i) player("bad").sendBytes({0xee});
    settle();
    EXPECT_EQ(rig.server.stats().malformed, 40u);
    EXPECT_LE(log.count("Dropped a bad packet"), static_cast<int>(rig.server.limits().logLinesPerSecond * 2));
    advance(2);
    // After a pause the log may be written again, and a new bad packet brings out the note about
    // the lines suppressed before.
    player("later").sendBytes({0xee});
    settle();
    EXPECT_TRUE(log.contains("similar lines left out"));
}

// Failed joins are counted per address and outlive the connection. Without that, reconnecting
// would reset the count and the short numeric names of private rooms could be tried one after
// another.
TEST_F(NetServerTest, CodeGuessingStopsAtTheLimitAlsoAcrossReconnects) {
    RawClient& host = player("host", 0x7f000005);
    host.send(CreateRoom{"777777", 4, false, true});
    settle();
    int limit = static_cast<int>(rig.server.limits().failedJoinsPerMinute);
    int guesses = 0;
    for (int reconnect = 0; reconnect < 3; ++reconnect) {
        RawClient& g = player("guess", 0x7f000009);
        // Guesses go on from 100000 without repeating, across all three connections. The first
        // connection already uses up the minute's allowance.
        for (int i = 0; i < limit; ++i) g.send(JoinRoom{std::to_string(100000 + guesses++)});
        settle();
        g.drop();
        settle();
    }
    RawClient& g = player("guess", 0x7f000009);
    // Even the correct name is refused once the limit is reached, so a guesser cannot learn that
    // it was right.
    g.send(JoinRoom{"777777"});  // the right code, past the limit
    settle();
    ASSERT_NE(g.last<RoomRefused>(), nullptr);
    EXPECT_EQ(g.last<RoomRefused>()->reason, "Too many failed joins. Wait a minute.");
    // Starts at 1 because the join above was already the first one over the limit. Together they
    // make up the number of offences that closes a connection.
    for (int i = 1; i < rig.server.limits().badPacketsToCut; ++i) g.send(JoinRoom{"777777"});
    settle();
    EXPECT_TRUE(g.closed) << "guessing on past the limit ends the connection";
    RawClient& elsewhere = player("fair", 0x7f00000a);
    elsewhere.send(JoinRoom{"777777"});
    settle();
    EXPECT_NE(elsewhere.last<RoomJoined>(), nullptr) << "another address is not held back";
}

// Uses a rig of its own, with room for two clients and one room, instead of the fixture's. The
// third client is closed on arrival, while the second stays connected and merely has its create
// refused. Hitting the room limit costs a client its request, not its connection.
TEST_F(NetServerTest, CapacityHoldsForClientsAndRooms) {
    ServerLimits small;
    small.maxClients = 2;
    small.maxRooms = 1;
    ServerRig tiny(small);
    RawClient a(tiny.net), b(tiny.net), c(tiny.net);
    a.hello("a");
    b.hello("b");
    c.hello("c");
    tiny.settle({&a, &b, &c});
    EXPECT_TRUE(c.closed);
    a.send(CreateRoom{"one", 2, true, true});
    b.send(CreateRoom{"two", 2, true, true});
    tiny.settle({&a, &b});
    ASSERT_NE(b.last<RoomRefused>(), nullptr);
    EXPECT_EQ(b.last<RoomRefused>()->reason, "The server holds no more rooms.");
}

}  // namespace
