#pragma once
// The multiplayer service's server: the lobby, rooms, master migration, relayed remote calls and networked
// objects, over any ServerTransport. It holds no game rule. One thread drives it through pump(); every
// identity it delivers is its own stamp, never what a client says about itself.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/NetTransport.h"
#include "engine/net/protocol/NetMessages.h"
#include "engine/net/server/ServerLimits.h"
#include "engine/net/server/TokenBucket.h"

namespace engine::net {

struct ServerStats {
    uint64_t malformed = 0;
    uint64_t oversized = 0;
    uint64_t rateDropped = 0;
    uint64_t cutOff = 0;
    uint64_t refusedJoins = 0;
};

class NetServer {
public:
    NetServer(ServerTransport& transport, ServerLimits limits = {});
    ~NetServer();

    // Handles every waiting event (waiting up to `waitMilliseconds` for the first), then sends the lobby's
    // batched changes and, when due, the player count. `now` is seconds on the caller's clock.
    void pump(double now, int waitMilliseconds = 0);

    const ServerLimits& limits() const { return limits_; }
    const ServerStats& stats() const { return stats_; }
    size_t clientCount() const { return clients_.size(); }
    size_t roomCount() const { return rooms_.size(); }
    // Clients past their hello: the service's player count.
    size_t playerCount() const;

private:
    struct Delivered {
        uint32_t callId;
        std::string room;
        PlayerStamp sender;
        PeerId senderPeer;
        double at;
    };
    struct Client {
        PeerId peer = 0;
        uint32_t address = 0;
        bool welcomed = false;
        bool cut = false;
        std::string nickname;
        bool inLobby = false;
        std::string room;
        uint32_t actor = 0;
        TokenBucket messages, calls, poses, roomOps, failedJoins, creations, flood;
        std::deque<double> badTimes;
        std::deque<Delivered> recent;
    };
    struct Object {
        uint32_t viewId;
        uint32_t owner;
        std::string templateName;
        NetPose pose;
        std::vector<PartPose> parts;
        uint32_t sequence = 0;
    };
    struct Room {
        std::string name;
        uint8_t maxPlayers = 0;
        bool visible = true;
        bool open = true;
        std::vector<PeerId> players;  // in actor order
        uint32_t nextActor = 1;
        uint32_t master = 0;
        std::vector<Object> objects;  // in creation order
    };

    void onConnected(PeerId peer);
    void onReceived(Client& c, const TransportEvent& event);
    void handle(Client& c, NetMessage& message);
    void onHello(Client& c, const Hello& m);
    void onJoinLobby(Client& c);
    void onLeaveLobby(Client& c);
    void onCreateRoom(Client& c, const CreateRoom& m);
    void onJoinRoom(Client& c, const JoinRoom& m);
    void onLeaveRoom(Client& c);
    void onUpdateRoom(Client& c, const UpdateRoom& m);
    void onCall(Client& c, const SendCall& m);
    void onCreateObject(Client& c, const CreateObject& m);
    void onPose(Client& c, const SendPose& m);
    void onDestroyObject(Client& c, const DestroyObject& m);

    void enterRoom(Client& c, Room& room);
    void leaveRoom(Client& c, bool tellClient);
    void refuseRoom(Client& c, bool create, const std::string& reason);
    bool takeRate(Client& c, TokenBucket& bucket);
    void bad(Client& c, const char* what, const char* cutReason = "Too many bad packets.");
    void cutOff(Client& c, const std::string& reason);
    void removeClient(PeerId peer);
    void queueChange(const Room& room, bool removed);
    void sendChanges();
    void sendFullList(Client& c);
    void sendPlayerCount();
    void send(const Client& c, const NetMessage& message, Channel channel = Channel::Reliable);
    void sendRoom(const Room& room, const NetMessage& message, PeerId except = 0, Channel channel = Channel::Reliable);
    PlayerStamp stampOf(const Client& c) const;
    Client* client(PeerId peer);
    void logLimited(const std::string& line);

    ServerTransport& transport_;
    ServerLimits limits_;
    ServerStats stats_;
    double now_ = 0;
    double nextPlayerCount_ = 0;
    uint32_t nextCallId_ = 1;
    std::map<PeerId, Client> clients_;
    std::map<std::string, Room> rooms_;
    std::vector<PeerId> lobby_;  // in order of joining
    std::map<std::string, RoomEntry> changes_;
    std::map<uint32_t, TokenBucket> failedJoinsByAddress_;
    TokenBucket logLines_;
    uint64_t logSuppressed_ = 0;
};

}  // namespace engine::net
