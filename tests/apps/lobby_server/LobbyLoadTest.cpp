// A bounded load run against the server executable, on 127.0.0.0/8 only: a few hundred honest clients in
// tens of rooms, spread over 127.0.0.x source addresses so that the per-address limits stay on, and hostile
// clients beside them.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <iostream>
#include <random>
#include <set>

#include "tests/apps/lobby_server/EnetPlayers.h"
#include "tests/apps/lobby_server/ServerProcess.h"

using namespace engine::net;
using lobbytest::pumpUntil;
using nettest::RawClient;

namespace {

constexpr int rooms = 30;
constexpr int perRoom = 10;
constexpr int lines = 5;

std::string sourceOf(int i) { return "127.0.0." + std::to_string(2 + i / 6); }  // 6 a address, under ENet's 8

std::vector<RawClient*> raw(const std::vector<std::unique_ptr<RawClient>>& v) {
    std::vector<RawClient*> out;
    for (auto& c : v) out.push_back(c.get());
    return out;
}

bool allOf(const std::vector<std::unique_ptr<RawClient>>& v, const std::function<bool(RawClient&)>& p) {
    for (auto& c : v)
        if (!p(*c)) return false;
    return true;
}

TEST(LobbyLoad, HonestClientsAreServedInOrderWhileHostileOnesAreCutOff) {
    lobbytest::ServerProcess server;
    ASSERT_NE(server.port, 0) << server.process.output();
    std::vector<std::unique_ptr<RawClient>> honest;
    for (int i = 0; i < rooms * perRoom; ++i) honest.push_back(lobbytest::enetPlayer(server.port, sourceOf(i)));
    auto observer = lobbytest::enetPlayer(server.port, "127.0.0.200");
    std::vector<RawClient*> everyone = raw(honest);
    everyone.push_back(observer.get());
    ASSERT_TRUE(pumpUntil(
        everyone, [&] { return allOf(honest, [](RawClient& c) { return c.connected; }) && observer->connected; }, 20));
    for (size_t i = 0; i < honest.size(); ++i) honest[i]->hello("p" + std::to_string(i));
    observer->hello("observer");
    observer->send(JoinLobby{});
    ASSERT_TRUE(
        pumpUntil(everyone, [&] { return allOf(honest, [](RawClient& c) { return c.last<Welcome>() != nullptr; }); }));

    // Hostile clients, each from an address of its own.
    std::vector<std::unique_ptr<RawClient>> hostile;
    for (int i = 0; i < 5; ++i)
        hostile.push_back(lobbytest::enetPlayer(server.port, "127.0.1." + std::to_string(i + 1)));
    std::vector<RawClient*> attackers = raw(hostile);
    ASSERT_TRUE(pumpUntil(attackers, [&] { return allOf(hostile, [](RawClient& c) { return c.connected; }); }));
    std::mt19937 random(7);
    for (int i = 1; i < 5; ++i) hostile[static_cast<size_t>(i)]->hello("h" + std::to_string(i));
    hostile[0]->hello("old", protocolVersion + 1);
    for (int i = 0; i < 10; ++i) {
        engine::Bytes noise(1 + random() % 200);
        for (auto& b : noise) b = static_cast<uint8_t>(random());
        noise[0] = 0xf0;  // no message type
        hostile[1]->sendBytes(noise);
    }
    for (int i = 0; i < 8; ++i) hostile[2]->sendBytes(engine::Bytes(2000, 4));
    for (int i = 0; i < 600; ++i) hostile[3]->send(SendCall{1, "flood", CallTarget::All, {}, 0});
    for (int i = 0; i < 20; ++i) hostile[4]->send(JoinRoom{std::to_string(100000 + i)});

    // Rooms: the first of each ten creates it, the others join it by name.
    for (int r = 0; r < rooms; ++r)
        honest[static_cast<size_t>(r * perRoom)]->send(CreateRoom{"room" + std::to_string(r), perRoom, true, true});
    auto creatorsIn = [&] {
        for (int r = 0; r < rooms; ++r)
            if (!honest[static_cast<size_t>(r * perRoom)]->last<RoomJoined>()) return false;
        return true;
    };
    everyone.insert(everyone.end(), attackers.begin(), attackers.end());
    ASSERT_TRUE(pumpUntil(everyone, creatorsIn));
    for (size_t i = 0; i < honest.size(); ++i)
        if (i % perRoom != 0) honest[i]->send(JoinRoom{"room" + std::to_string(i / perRoom)});
    ASSERT_TRUE(pumpUntil(everyone,
                          [&] { return allOf(honest, [](RawClient& c) { return c.last<RoomJoined>() != nullptr; }); }));

    // Counts and lists agree: the observer's list holds every room, full.
    auto listed = [&] {
        std::map<std::string, RoomEntry> seen;
        for (const RoomList& l : observer->all<RoomList>())
            for (const RoomEntry& e : l.entries) {
                if (e.removed)
                    seen.erase(e.name);
                else
                    seen[e.name] = e;
            }
        return seen;
    };
    ASSERT_TRUE(pumpUntil(everyone, [&] {
        auto seen = listed();
        if (seen.size() != rooms) return false;
        for (auto& [name, e] : seen)
            if (e.playerCount != perRoom) return false;
        return true;
    }));

    // Chat: every honest player sends its lines to all of its room.
    for (size_t i = 0; i < honest.size(); ++i)
        for (int n = 0; n < lines; ++n)
            honest[i]->send(SendCall{1, "chat", CallTarget::All, {int32_t(i), int32_t(n)}, 0});
    auto chats = [](const RawClient& c) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const CallDelivered& d : c.all<CallDelivered>())
            if (d.method == "chat")
                out.emplace_back(std::get<int32_t>(d.arguments[0]), std::get<int32_t>(d.arguments[1]));
        return out;
    };
    ASSERT_TRUE(pumpUntil(
        everyone,
        [&] { return allOf(honest, [&](RawClient& c) { return chats(c).size() >= size_t(perRoom * lines); }); }, 20));
    for (int r = 0; r < rooms; ++r) {
        auto first = chats(*honest[static_cast<size_t>(r * perRoom)]);
        ASSERT_EQ(first.size(), size_t(perRoom * lines));
        std::set<std::pair<int32_t, int32_t>> once(first.begin(), first.end());
        EXPECT_EQ(once.size(), first.size()) << "each line once in room " << r;
        for (auto [sender, n] : first) EXPECT_EQ(sender / perRoom, r) << "a line of another room";
        for (int k = 1; k < perRoom; ++k)
            EXPECT_EQ(chats(*honest[static_cast<size_t>(r * perRoom + k)]), first) << "one order in room " << r;
    }

    // The hostile clients are cut off; the guesser after a few guesses past the failed-join limit. A datagram
    // lost on a busy machine comes again after ENet's resend time-out, so each is waited for.
    ASSERT_TRUE(pumpUntil(everyone, [&] { return allOf(hostile, [](RawClient& c) { return c.closed; }); }));
    auto guesses = hostile[4]->all<RoomRefused>();
    auto named = [&](const char* reason) {
        return std::count_if(guesses.begin(), guesses.end(), [&](const RoomRefused& g) { return g.reason == reason; });
    };
    EXPECT_EQ(named("No open room by that name."), 5);
    EXPECT_EQ(named("Too many failed joins. Wait a minute."), 5);
    ASSERT_NE(hostile[4]->last<Refused>(), nullptr);
    EXPECT_EQ(hostile[4]->last<Refused>()->reason, "Too many failed joins.");

    // Everyone leaves; the list empties; the server still serves a newcomer and exits cleanly.
    for (auto& c : honest) c->send(LeaveRoom{});
    ASSERT_TRUE(pumpUntil(everyone, [&] { return listed().empty(); }));
    auto late = lobbytest::enetPlayer(server.port, "127.0.0.201");
    everyone.push_back(late.get());
    ASSERT_TRUE(pumpUntil(everyone, [&] { return late->connected; }));
    late->hello("late");
    ASSERT_TRUE(pumpUntil(everyone, [&] { return late->last<Welcome>() != nullptr; }));
    server.process.signal(SIGTERM);
    EXPECT_EQ(server.process.wait(10), 0) << server.process.output();
    EXPECT_NE(server.process.output().find(", 5 cut off)"), std::string::npos) << "the hostile five and no one else";
    std::cout << server.process.output().substr(server.process.output().rfind("Lobby server stopped")) << std::flush;
}

}  // namespace
