/*
 * Drives the in-memory network by hand, with no real sockets or waiting. Clients come from
 * connect(), the server end is polled directly, and time moves when a test calls advance(). The
 * tests cover delivery under latency, loss per channel, and the order of events around a
 * disconnect.
 */
#include "engine/net/LoopbackNetwork.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::net;

namespace {

// Drains the server's whole event queue and counts the Received events. Connected and other events
// are consumed uncounted, so a second call sees just what arrived since the first.
int receivedBy(ServerTransport& server) {
    int n = 0;
    TransportEvent e;
    while (server.poll(e))
        if (e.kind == TransportEvent::Kind::Received) ++n;
    return n;
}

TEST(LoopbackNetwork, LatencyHoldsPacketsUntilTheClockPassesIt) {
    LoopbackNetwork net;
    net.setLatency(0.05);
    auto client = net.connect();
    client->send(Channel::Reliable, {1, 2, 3});
    EXPECT_EQ(receivedBy(net.server()), 0);
    net.advance(0.049);
    EXPECT_EQ(receivedBy(net.server()), 0);
    // The clock is now at 0.051, past the 0.05 latency; at 0.049 the packet was still held.
    net.advance(0.002);
    EXPECT_EQ(receivedBy(net.server()), 1);
}

TEST(LoopbackNetwork, LossTakesOnlyFromTheUnreliableChannel) {
    LoopbackNetwork net(5);
    net.setLoss(0.5);
    auto client = net.connect();
    for (int i = 0; i < 1000; ++i) client->send(Channel::Reliable, {1});
    EXPECT_EQ(receivedBy(net.server()), 1000);
    for (int i = 0; i < 1000; ++i) client->send(Channel::Unreliable, {1});
    // About 500 of 1000 should survive a loss of 0.5; the wide band from 400 to 600 leaves room
    // for chance.
    int got = receivedBy(net.server());
    EXPECT_GT(got, 400);
    EXPECT_LT(got, 600);
}

TEST(LoopbackNetwork, ServerDisconnectReachesTheClientAfterWhatWasQueued) {
    LoopbackNetwork net;
    auto client = net.connect();
    TransportEvent e;
    ASSERT_TRUE(net.server().poll(e));
    PeerId peer = e.peer;
    net.server().send(peer, Channel::Reliable, {9});
    net.server().disconnect(peer);
    std::vector<TransportEvent::Kind> kinds;
    while (client->poll(e)) kinds.push_back(e.kind);
    // The client had not polled before, so its own Connected event is still waiting ahead of the
    // data.
    EXPECT_EQ(kinds, (std::vector<TransportEvent::Kind>{TransportEvent::Kind::Connected, TransportEvent::Kind::Received,
                                                        TransportEvent::Kind::Disconnected}));
    client->send(Channel::Reliable, {1});
    EXPECT_EQ(receivedBy(net.server()), 0);
}

}  // namespace
