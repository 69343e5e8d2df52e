#pragma once
// The floor: a bare ENet loop that forwards each packet to the peers of its room (the sender included, as a
// call to all is) and does nothing else. A client names its room in its first packet, four bytes.
#include <atomic>
#include <cstdint>

namespace netbench {

class EnetFloor {
public:
    // Runs until `stop` is set; returns 1 when it cannot bind.
    static int run(uint16_t port, const std::atomic<bool>& stop);
};

}  // namespace netbench
