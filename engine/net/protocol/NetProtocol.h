#pragma once
// The multiplayer protocol's fixed values, shared by the client library and the server. Every message is one
// packet: a type byte, then the type's fields in order. Integers are little-endian; a string is a 16-bit
// byte length followed by UTF-8; a float is an IEEE-754 single and must be finite.
#include <cstddef>
#include <cstdint>

namespace engine::net {

inline constexpr uint16_t protocolVersion = 1;
// The one documented default port of the service (the server's and the client settings' default).
inline constexpr uint16_t defaultPort = 7777;

// Caps the decoder holds for every message, whichever side sent it.
inline constexpr size_t maxPacketBytes = 4096;
inline constexpr size_t maxStringBytes = 1024;
inline constexpr size_t maxCallArguments = 16;
inline constexpr size_t maxPoseParts = 8;
inline constexpr size_t maxListEntries = 256;

// Characters (not bytes) of the texts a client names.
inline constexpr size_t maxNicknameChars = 24;
inline constexpr size_t maxRoomNameChars = 32;
inline constexpr size_t maxCallStringChars = 256;
inline constexpr size_t maxIdentityChars = 64;

// Networked copies take view identities from their creator's own range: actor * viewRange + n, n >= 1.
// Identities below viewRange belong to scene objects.
inline constexpr uint32_t viewRange = 1000;

enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };

enum class MessageType : uint8_t {
    // Client to server.
    Hello = 1,
    JoinLobby,
    LeaveLobby,
    CreateRoom,
    JoinRoom,
    LeaveRoom,
    SendCall,
    CreateObject,
    SendPose,
    DestroyObject,
    UpdateRoom,
    // Server to client.
    Welcome = 64,
    Refused,
    LobbyJoined,
    LobbyLeft,
    RoomList,
    PlayerCount,
    RoomJoined,
    RoomRefused,
    PlayerEntered,
    PlayerLeft,
    MasterSwitched,
    RoomLeft,
    CallDelivered,
    ObjectCreated,
    PoseDelivered,
    ObjectDestroyed,
};

enum class CallTarget : uint8_t { Master = 0, All = 1, Others = 2 };

}  // namespace engine::net
