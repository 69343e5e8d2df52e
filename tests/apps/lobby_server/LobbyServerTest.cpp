// The lobby server executable over ENet on 127.0.0.1 with a port the system picks.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/apps/lobby_server/EnetPlayers.h"
#include "tests/apps/lobby_server/ServerProcess.h"

using namespace engine::net;
using lobbytest::pumpUntil;

namespace {

// Each step waits for its replies before the next is sent, because the three players have separate
// connections and nothing orders messages between them.
TEST(LobbyServer, ClientsConnectCreateJoinAndChat) {
    lobbytest::ServerProcess server;
    // ServerProcess leaves the port at 0 when no listening line was read in time, so the server's
    // output is printed to show why.
    ASSERT_NE(server.port, 0) << server.process.output();
    auto a = lobbytest::enetPlayer(server.port), b = lobbytest::enetPlayer(server.port),
         c = lobbytest::enetPlayer(server.port);
    std::vector<nettest::RawClient*> all{a.get(), b.get(), c.get()};
    ASSERT_TRUE(pumpUntil(all, [&] { return a->connected && b->connected && c->connected; }));
    a->hello("Ana");
    b->hello("Bo");
    c->hello("Cy");
    ASSERT_TRUE(pumpUntil(all, [&] { return a->last<Welcome>() && b->last<Welcome>() && c->last<Welcome>(); }));
    // The joins wait for Ana's RoomJoined: sent earlier, they could reach the server before the
    // room exists.
    a->send(CreateRoom{"garage", 4, true, true});
    ASSERT_TRUE(pumpUntil(all, [&] { return a->last<RoomJoined>() != nullptr; }));
    b->send(JoinRoom{"garage"});
    c->send(JoinRoom{"garage"});
    ASSERT_TRUE(pumpUntil(all, [&] { return b->last<RoomJoined>() && c->last<RoomJoined>(); }));
    // CallTarget::All is expected to reach the sender too, so b is waited for along with a and c.
    b->send(SendCall{1, "chat", CallTarget::All, {std::string("hello")}, 0});
    ASSERT_TRUE(pumpUntil(
        all, [&] { return a->last<CallDelivered>() && b->last<CallDelivered>() && c->last<CallDelivered>(); }));
    EXPECT_EQ(c->last<CallDelivered>()->sender.nickname, "Bo");
    EXPECT_EQ(std::get<std::string>(a->last<CallDelivered>()->arguments[0]), "hello");
}

TEST(LobbyServer, AWrongProtocolVersionIsRefusedWithItsReason) {
    lobbytest::ServerProcess server;
    ASSERT_NE(server.port, 0) << server.process.output();
    auto old = lobbytest::enetPlayer(server.port);
    ASSERT_TRUE(pumpUntil({old.get()}, [&] { return old->connected; }));
    old->hello("old", protocolVersion + 1);
    ASSERT_TRUE(pumpUntil({old.get()}, [&] { return old->last<Refused>() != nullptr; }));
    // The literal 2 equals protocolVersion + 1 only while protocolVersion is 1, so a new protocol
    // version means editing this text.
    EXPECT_NE(old->last<Refused>()->reason.find("Protocol version 2 is not supported"), std::string::npos);
    EXPECT_TRUE(pumpUntil({old.get()}, [&] { return old->closed; }));
}

TEST(LobbyServer, ProbePrintsThePlayerCountAndTheRoomList) {
    lobbytest::ServerProcess server;
    ASSERT_NE(server.port, 0) << server.process.output();
    auto host = lobbytest::enetPlayer(server.port);
    ASSERT_TRUE(pumpUntil({host.get()}, [&] { return host->connected; }));
    host->hello("host");
    // Sent without waiting for Welcome, so the test relies on the server handling one connection's
    // messages in order.
    host->send(CreateRoom{"depot", 6, true, true});
    ASSERT_TRUE(pumpUntil({host.get()}, [&] { return host->last<RoomJoined>() != nullptr; }));
    lobbytest::ChildProcess probe({LOBBY_SERVER_EXE, "--probe", "127.0.0.1:" + std::to_string(server.port)});
    // wait gives -1 while the probe runs, so each short wait returns control for another pump, and
    // the first other value ends the loop. If the time limit passes first, code is still -1 and
    // the check below fails.
    int code = -1;
    // The host keeps answering its connection while the probe runs.
    pumpUntil(
        {host.get()}, [&] { return (code = probe.wait(0.05)) != -1; }, 10);
    EXPECT_EQ(code, 0) << probe.output();
    // The host is one player and the probe's own connection makes the second.
    EXPECT_NE(probe.output().find("Players: 2"), std::string::npos) << probe.output();
    EXPECT_NE(probe.output().find("Rooms: 1\n  depot 1/6 open"), std::string::npos) << probe.output();
}

TEST(LobbyServer, SigtermEndsTheServerWithExitCodeZeroAndABusyPortFailsTheBind) {
    lobbytest::ServerProcess server;
    ASSERT_NE(server.port, 0) << server.process.output();
    lobbytest::ChildProcess second({LOBBY_SERVER_EXE, "--port", std::to_string(server.port)});
    EXPECT_EQ(second.wait(10), 1) << second.output();
    EXPECT_NE(second.output().find("Could not bind"), std::string::npos);
    server.process.signal(SIGTERM);
    // Death by the signal itself would come back from wait as 128 + 15 = 143, so 0 shows that the
    // server caught SIGTERM and exited normally.
    EXPECT_EQ(server.process.wait(10), 0) << server.process.output();
    EXPECT_NE(server.process.output().find("Lobby server stopped"), std::string::npos);
}

}  // namespace
