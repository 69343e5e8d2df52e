#include "bench/net/EnetFloor.h"

#include <enet/enet.h>

#include <unordered_map>
#include <vector>

namespace netbench {

int EnetFloor::run(uint16_t port, const std::atomic<bool>& stop) {
    if (enet_initialize() != 0) return 1;
    ENetAddress bind{};
    enet_address_set_host_ip(&bind, "127.0.0.1");
    bind.port = port;
    ENetHost* host = enet_host_create(&bind, 4095, 2, 0, 0);
    if (!host) return 1;
    // The same caps as the server's transport, so that the two differ only in what runs above ENet.
    host->maximumPacketSize = 4096;
    host->maximumWaitingData = 256 * 1024;
    host->duplicatePeers = 8;
    std::unordered_map<uint32_t, std::vector<ENetPeer*>> rooms;
    std::unordered_map<ENetPeer*, uint32_t> roomOf;
    ENetEvent e;
    while (!stop) {
        // Waits at most 5 ms, so that the stop flag is seen soon even without traffic.
        if (enet_host_service(host, &e, 5) <= 0) continue;
        do {
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                auto it = roomOf.find(e.peer);
                if (it != roomOf.end()) std::erase(rooms[it->second], e.peer), roomOf.erase(it);
            } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                auto it = roomOf.find(e.peer);
                if (it == roomOf.end()) {
                    // Low byte first: 2, 1, 0, 0 make room 258.
                    uint32_t room = 0;
                    for (size_t i = 0; i < 4 && i < e.packet->dataLength; ++i)
                        room |= uint32_t(e.packet->data[i]) << (8 * i);
                    roomOf[e.peer] = room;
                    rooms[room].push_back(e.peer);
                    enet_packet_destroy(e.packet);
                } else {
                    ENetPacket* p = e.packet;
                    for (ENetPeer* member : rooms[it->second]) enet_peer_send(member, e.channelID, p);
                    // ENet frees a packet with its last queued send; at zero no send took it, so
                    // it is freed here.
                    if (p->referenceCount == 0) enet_packet_destroy(p);
                }
            }
        } while (enet_host_check_events(host, &e) > 0);
        enet_host_flush(host);
    }
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}

}  // namespace netbench
