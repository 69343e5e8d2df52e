#pragma once
// What an ENet host may hold, set small in place of ENet 1.3.17's defaults (32 MiB packets, 32 MiB of
// waiting data per peer, 4,095 peers from one address), so that one peer cannot make a host keep huge
// packets or fill it from one address. Time-outs in milliseconds.
#include <cstddef>
#include <cstdint>

namespace engine::net {

struct EnetCaps {
    size_t maxPacketBytes = 4096;
    size_t maxWaitingBytes = 256 * 1024;
    size_t duplicatePeers = 8;
    size_t maxPeers = 4095;
    uint32_t timeoutMinimumMs = 3000;
    uint32_t timeoutMaximumMs = 8000;
};

}  // namespace engine::net
