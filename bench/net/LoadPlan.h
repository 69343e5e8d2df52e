#pragma once
// The benchmark's load: who is where, and when each player speaks.
#include <cstdint>
#include <string>

namespace netbench {

struct LoadPlan {
    int clients = 2000;
    int roomSize = 10;
    double period = 5;    // seconds between one player's chat lines
    double seconds = 12;  // of traffic per phase
    int driverThreads = 4;
    int floodSockets = 100;
    int floodPerSocketPerSecond = 200;

    int rooms() const { return clients / roomSize; }
    int roomOf(int client) const { return client / roomSize; }
    bool isMaster(int client) const { return client % roomSize == 0; }
    // Six clients an address, under ENet's eight peers from one address: 127.0.X.Y from 127.0.1.1 on.
    static std::string sourceOf(int client) {
        int a = client / 6;
        return "127.0." + std::to_string(1 + a / 250) + "." + std::to_string(1 + a % 250);
    }
};

}  // namespace netbench
