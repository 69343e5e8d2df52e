#pragma once
// Every message of the protocol as a plain value. `NetMessage` is the one type the codec encodes and decodes.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/net/protocol/NetProtocol.h"

namespace engine::net {

// One remote-call argument.
using CallArgument = std::variant<bool, int32_t, float, std::string, Vec3, Quat>;
enum class ArgumentType : uint8_t { Bool = 0, Int = 1, Float = 2, String = 3, Vector = 4, Rotation = 5 };
inline ArgumentType typeOf(const CallArgument& a) { return static_cast<ArgumentType>(a.index()); }

struct NetPose {
    Vec3 position;
    Quat rotation;
    bool operator==(const NetPose&) const = default;
};

struct PartPose {
    std::string name;
    NetPose pose;
    bool operator==(const PartPose&) const = default;
};

// A player as the server holds it.
struct PlayerStamp {
    uint32_t actor = 0;
    std::string nickname;
    bool master = false;
    bool operator==(const PlayerStamp&) const = default;
};

struct RoomEntry {
    std::string name;
    uint8_t playerCount = 0;
    uint8_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    bool removed = false;
    bool operator==(const RoomEntry&) const = default;
};

// --- client to server ---
struct Hello {
    uint16_t version = protocolVersion;
    std::string appId, appVersion, region, nickname;
    bool operator==(const Hello&) const = default;
};
struct JoinLobby {
    bool operator==(const JoinLobby&) const = default;
};
struct LeaveLobby {
    bool operator==(const LeaveLobby&) const = default;
};
struct CreateRoom {
    std::string name;
    uint8_t maxPlayers = 0;
    bool visible = true;
    bool open = true;
    bool operator==(const CreateRoom&) const = default;
};
struct JoinRoom {
    std::string name;
    bool operator==(const JoinRoom&) const = default;
};
struct LeaveRoom {
    bool operator==(const LeaveRoom&) const = default;
};
struct SendCall {
    uint32_t viewId = 0;
    std::string method;
    CallTarget target = CallTarget::All;
    std::vector<CallArgument> arguments;
    // The server's number of a call this one answers, or 0.
    uint32_t replyTo = 0;
    bool operator==(const SendCall&) const = default;
};
struct CreateObject {
    uint32_t viewId = 0;
    std::string templateName;
    NetPose pose;
    bool operator==(const CreateObject&) const = default;
};
struct SendPose {
    uint32_t viewId = 0;
    uint32_t sequence = 0;
    NetPose pose;
    std::vector<PartPose> parts;
    bool operator==(const SendPose&) const = default;
};
struct DestroyObject {
    uint32_t viewId = 0;
    bool operator==(const DestroyObject&) const = default;
};

// From the master client: the room's open and visible flags.
struct UpdateRoom {
    bool open = true;
    bool visible = true;
    bool operator==(const UpdateRoom&) const = default;
};

// --- server to client ---
struct Welcome {
    uint32_t playerCount = 0;
    bool operator==(const Welcome&) const = default;
};
// A refused hello, or the reason the server is about to cut the connection.
struct Refused {
    std::string reason;
    bool operator==(const Refused&) const = default;
};
struct LobbyJoined {
    bool operator==(const LobbyJoined&) const = default;
};
struct LobbyLeft {
    bool operator==(const LobbyLeft&) const = default;
};
// The full list comes in parts (`full` set, `last` on the final part); changes come with `full` clear.
struct RoomList {
    bool full = false;
    bool last = true;
    std::vector<RoomEntry> entries;
    bool operator==(const RoomList&) const = default;
};
struct PlayerCount {
    uint32_t count = 0;
    bool operator==(const PlayerCount&) const = default;
};
struct RoomJoined {
    std::string name;
    uint32_t localActor = 0;
    std::vector<PlayerStamp> players;
    bool operator==(const RoomJoined&) const = default;
};
struct RoomRefused {
    bool create = false;
    std::string reason;
    bool operator==(const RoomRefused&) const = default;
};
struct PlayerEntered {
    PlayerStamp player;
    bool operator==(const PlayerEntered&) const = default;
};
struct PlayerLeft {
    uint32_t actor = 0;
    bool operator==(const PlayerLeft&) const = default;
};
struct MasterSwitched {
    uint32_t actor = 0;
    bool operator==(const MasterSwitched&) const = default;
};
struct RoomLeft {
    bool operator==(const RoomLeft&) const = default;
};
struct CallDelivered {
    uint32_t callId = 0;
    uint32_t viewId = 0;
    std::string method;
    std::vector<CallArgument> arguments;
    PlayerStamp sender;
    bool hasOrigin = false;
    PlayerStamp origin;
    bool operator==(const CallDelivered&) const = default;
};
struct ObjectCreated {
    uint32_t owner = 0;
    uint32_t viewId = 0;
    std::string templateName;
    NetPose pose;
    bool operator==(const ObjectCreated&) const = default;
};
struct PoseDelivered {
    uint32_t viewId = 0;
    uint32_t sequence = 0;
    NetPose pose;
    std::vector<PartPose> parts;
    bool operator==(const PoseDelivered&) const = default;
};
struct ObjectDestroyed {
    uint32_t viewId = 0;
    bool operator==(const ObjectDestroyed&) const = default;
};

// The order of the alternatives is the order of MessageType (client ones from 1, server ones from 64).
using NetMessage = std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, LeaveRoom, SendCall, CreateObject,
                                SendPose, DestroyObject, UpdateRoom, Welcome, Refused, LobbyJoined, LobbyLeft, RoomList,
                                PlayerCount, RoomJoined, RoomRefused, PlayerEntered, PlayerLeft, MasterSwitched,
                                RoomLeft, CallDelivered, ObjectCreated, PoseDelivered, ObjectDestroyed>;

inline constexpr size_t clientMessageCount = 11;

}  // namespace engine::net
