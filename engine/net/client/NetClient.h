#pragma once
// The multiplayer client: an engine service pumped once a frame in poll(), on the main thread before the
// updates. It never blocks; every callback and handler runs inside poll(). Server packets go through the
// protocol's checked decoder; a bad one is dropped and logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/net/NetTransport.h"
#include "engine/net/client/NetClientState.h"
#include "engine/net/client/NetSettings.h"
#include "engine/net/protocol/NetMessages.h"

namespace engine {
class GameObject;
}

namespace engine::net {

class NetCallbacks;
class NetworkView;

class NetClient : public Service {
public:
    // Opens a transport to the server; null when it cannot.
    using TransportFactory = std::function<std::unique_ptr<ClientTransport>(const std::string& address, uint16_t port)>;
    // Networked objects this client keeps alive at once (the server's default cap).
    static constexpr int objectCap = 8;

    NetClient(Engine& engine, NetSettings settings, TransportFactory factory);
    // Reads the settings at each connect: the engine's settings store (when it has one), then the environment.
    NetClient(Engine& engine, TransportFactory factory);
    ~NetClient() override;

    void poll() override;

    const NetSettings& settings() const { return settings_; }
    void setNickname(std::string nickname) { nickname_ = std::move(nickname); }
    const std::string& nickname() const { return nickname_; }
    // Starts connecting with the settings; false when not disconnected.
    bool connect();
    void disconnect();

    NetClientState state() const { return state_; }
    std::string_view stateName() const { return net::stateName(state_); }
    bool isConnected() const { return state_ >= NetClientState::Connected; }
    bool inLobby() const { return state_ == NetClientState::InLobby; }
    bool inRoom() const { return state_ == NetClientState::InRoom; }

    void joinLobby();
    void leaveLobby();
    void createRoom(const std::string& name, int maxPlayers, bool visible, bool open);
    void joinRoom(const std::string& name);
    void leaveRoom();
    // The master client's change of the room's flags.
    void setRoomFlags(bool open, bool visible);

    const std::string& roomName() const { return roomName_; }
    // In actor order.
    const std::vector<PlayerStamp>& players() const { return players_; }
    const PlayerStamp* localPlayer() const;
    uint32_t localActor() const { return localActor_; }
    bool isMaster() const;
    uint32_t playerCount() const { return playerCount_; }
    // The lobby's room list as the last full list and the changes since made it.
    const std::vector<RoomEntry>& rooms() const { return rooms_; }
    // Whether the full list has come since the lobby was last joined.
    bool roomListReceived() const { return listReceived_; }

    // Networked creation: templates by name; the creator's copy is made at once and returned (null when not
    // in a room, over the cap or for an unknown template).
    void registerTemplate(const std::string& name, const GameObject& original);
    GameObject* instantiate(const std::string& templateName, Vec3 position, Quat rotation);
    // Destroys a networked object this client owns, here and for the room.
    void destroy(GameObject& object);

    // For NetCallbacks and NetworkView.
    void addCallbacks(NetCallbacks& callbacks);
    void removeCallbacks(NetCallbacks& callbacks);
    void addView(NetworkView& view);
    void removeView(NetworkView& view);
    void send(const NetMessage& message);
    void sendUnreliable(const NetMessage& message);

private:
    void onTransport(TransportEvent& event);
    void handle(const NetMessage& message);
    void onRoomJoined(const RoomJoined& m);
    void onRoomList(const RoomList& m);
    void onPlayerLeft(uint32_t actor);
    void onMasterSwitched(uint32_t actor);
    void onCall(const CallDelivered& m);
    void onObjectCreated(const ObjectCreated& m);
    void onObjectDestroyed(uint32_t viewId);
    void clearRoom();
    void dropped(const char* why, const std::string& detail = {});
    void closed(const std::string& cause);
    template <class Fn>
    void each(Fn fn);

    Engine& engine_;
    NetSettings settings_;
    bool settingsFromStore_ = false;
    TransportFactory factory_;
    std::unique_ptr<ClientTransport> transport_;
    NetClientState state_ = NetClientState::Disconnected;
    NetClientState beforeJoin_ = NetClientState::Connected;  // what a refused join goes back to
    bool transportOpen_ = false;
    std::string refusal_;
    std::string nickname_;
    std::string roomName_;
    std::vector<PlayerStamp> players_;
    uint32_t localActor_ = 0;
    uint32_t playerCount_ = 0;
    std::vector<RoomEntry> rooms_;
    std::vector<RoomEntry> listParts_;
    bool listReceived_ = false;
    std::vector<NetCallbacks*> callbacks_;  // in creation order
    std::multimap<uint32_t, NetworkView*> views_;
    std::set<uint32_t> unknownViews_;  // logged once each
    std::map<std::string, Ref<GameObject>> templates_;
    std::map<uint32_t, Ref<GameObject>> networked_;  // every networked copy in the room, by view identity
    uint32_t nextLocalView_ = 1;
};

}  // namespace engine::net
