/*
 * Lists the stages of the client's connection, with a printable name for each.
 */
#pragma once
#include <string_view>

namespace engine::net {

// The order matters: NetClient::isConnected() tests state >= Connected, so stages without a link
// must stand before Connected.
enum class NetClientState {
    Disconnected,
    Connecting,
    Connected,
    JoiningLobby,
    InLobby,
    JoiningRoom,
    InRoom,
    LeavingRoom
};

constexpr std::string_view stateName(NetClientState s) {
    switch (s) {
    case NetClientState::Disconnected: return "Disconnected";
    case NetClientState::Connecting: return "Connecting";
    case NetClientState::Connected: return "Connected";
    case NetClientState::JoiningLobby: return "JoiningLobby";
    case NetClientState::InLobby: return "InLobby";
    case NetClientState::JoiningRoom: return "JoiningRoom";
    case NetClientState::InRoom: return "InRoom";
    case NetClientState::LeavingRoom: return "LeavingRoom";
    }
    // Reached only by a value that is no enumerator, such as a cast integer.
    return "Disconnected";
}

}  // namespace engine::net
