#pragma once
// The benchmark's driver: the plan's clients over ENet, spread over driver threads (several client hosts a
// thread) and over 127.0.X.Y source addresses. It logs every client in, makes the rooms, runs the chat for
// the plan's seconds and measures, on one steady clock, the latency from each send to each receipt.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/net/LoadPlan.h"

namespace netbench {

struct LoadResults {
    bool ok = false;
    std::string failure;
    std::vector<int32_t> fanOutMicros;  // a call to all, send to each receiver
    std::vector<int32_t> twoLegMicros;  // a call to the master and its relay to all
    uint64_t sent = 0;
    uint64_t delivered = 0;
    double seconds = 0;
};

class NetDriver {
public:
    // `floor`: the peer is the bare ENet forwarder, which takes a room number in place of the lobby protocol.
    NetDriver(LoadPlan plan, uint16_t port, bool floor) : plan_(plan), port_(port), floor_(floor) {}
    LoadResults run();

private:
    LoadPlan plan_;
    uint16_t port_;
    bool floor_;
};

}  // namespace netbench
