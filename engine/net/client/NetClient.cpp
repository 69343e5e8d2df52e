/*
 * Runs the client's side of a multiplayer session as a state machine driven by poll(). Requests
 * check the state, move it to a waiting value where needed and send a message; the server's answer
 * then settles the state and informs the callbacks. Local copies of the rooms, players and
 * networked objects follow those messages. State is updated before the callbacks run, so a
 * callback sees the new situation and may make the next request. Every way of losing the
 * connection ends in closed().
 */
#include "engine/net/client/NetClient.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/client/NetCallbacks.h"
#include "engine/net/client/NetworkView.h"
#include "engine/net/protocol/MessageCodec.h"
#include "engine/net/protocol/Overloaded.h"
#include "engine/platform/SettingsStore.h"

namespace engine::net {

NetClient::NetClient(Engine& engine, NetSettings settings, TransportFactory factory)
    : engine_(engine), settings_(std::move(settings)), factory_(std::move(factory)) {}

NetClient::~NetClient() = default;

NetClient::NetClient(Engine& engine, TransportFactory factory)
    : engine_(engine), settingsFromStore_(true), factory_(std::move(factory)) {}

// Returns false only when a connection is already open or under way. A transport that cannot be
// opened still gives true, and the failure is reported through onDisconnected before this returns.
bool NetClient::connect() {
    if (state_ != NetClientState::Disconnected) return false;
    // With the store-backed constructor the settings are read again on each attempt, so changes
    // take effect at the next connect.
    if (settingsFromStore_) settings_ = NetSettings::load(engine_.service<SettingsStore>());
    refusal_.clear();
    transportOpen_ = false;
    transport_ = factory_ ? factory_(settings_.address, settings_.port) : nullptr;
    state_ = NetClientState::Connecting;
    if (!transport_)
        closed("Could not open a connection to " + settings_.address + ":" + std::to_string(settings_.port));
    return true;
}

void NetClient::disconnect() {
    if (!transport_) return;
    transport_->disconnect();
    closed("Disconnected by the client");
}

void NetClient::poll() {
    TransportEvent event;
    // A callback may disconnect, which drops the transport.
    while (transport_ && transport_->poll(event)) onTransport(event);
}

void NetClient::onTransport(TransportEvent& event) {
    switch (event.kind) {
    case TransportEvent::Kind::Connected:
        transportOpen_ = true;
        // An open transport is not yet a session: the state stays Connecting until the server
        // answers this with Welcome.
        send(Hello{protocolVersion, settings_.appId, settings_.appVersion, settings_.region, nickname_});
        break;
    case TransportEvent::Kind::Disconnected:
        // A reason from an earlier Refused message wins. Otherwise transportOpen_ tells a
        // connection that broke from one that never opened.
        closed(!refusal_.empty() ? refusal_ : transportOpen_ ? "Connection lost" : "Could not connect to the server");
        break;
    case TransportEvent::Kind::Received: {
        auto decoded = MessageCodec::decode(event.data);
        if (!decoded) return dropped("bad packet from the server: ", decoded.error());
        handle(*decoded);
        break;
    }
    case TransportEvent::Kind::None: break;
    }
}

void NetClient::handle(const NetMessage& message) {
    std::visit(Overloaded{
                   [&](const Welcome& m) {
                       playerCount_ = m.playerCount;
                       state_ = NetClientState::Connected;
                       // These lists are filled in only after the state is set, so a callback may
                       // call joinLobby() or createRoom() directly.
                       each([](NetCallbacks& c) { c.onConnected(); });
                   },
                   [&](const Refused& m) { refusal_ = m.reason; },
                   [&](const LobbyJoined&) {
                       state_ = NetClientState::InLobby;
                       rooms_.clear();
                       each([](NetCallbacks& c) { c.onJoinedLobby(); });
                   },
                   [&](const LobbyLeft&) {
                       if (state_ == NetClientState::InLobby) state_ = NetClientState::Connected;
                   },
                   [&](const RoomList& m) { onRoomList(m); },
                   [&](const PlayerCount& m) { playerCount_ = m.count; },
                   [&](const RoomJoined& m) { onRoomJoined(m); },
                   [&](const RoomRefused& m) {
                       // A refused request returns to where it started, the lobby or the plain
                       // connection. This precedes the callback so that it can try another room at
                       // once.
                       if (state_ == NetClientState::JoiningRoom) state_ = beforeJoin_;
                       if (m.create)
                           each([&](NetCallbacks& c) { c.onCreateRoomFailed(m.reason); });
                       else
                           each([&](NetCallbacks& c) { c.onJoinRoomFailed(m.reason); });
                   },
                   [&](const PlayerEntered& m) {
                       // Inserting by actor number keeps the order that onRoomJoined set up by
                       // sorting.
                       auto at = std::upper_bound(players_.begin(), players_.end(), m.player.actor,
                                                  [](uint32_t a, const PlayerStamp& p) { return a < p.actor; });
                       players_.insert(at, m.player);
                       each([&](NetCallbacks& c) { c.onPlayerEntered(m.player); });
                   },
                   [&](const PlayerLeft& m) { onPlayerLeft(m.actor); },
                   [&](const MasterSwitched& m) { onMasterSwitched(m.actor); },
                   [&](const RoomLeft&) {
                       clearRoom();
                       state_ = NetClientState::Connected;
                       each([](NetCallbacks& c) { c.onLeftRoom(); });
                   },
                   [&](const CallDelivered& m) { onCall(m); },
                   [&](const ObjectCreated& m) { onObjectCreated(m); },
                   [&](const PoseDelivered& m) {
                       auto range = views_.equal_range(m.viewId);
                       // The matching views are copied out first, so a view that removes itself
                       // while handling the pose does not break the walk.
                       std::vector<NetworkView*> targets;
                       for (auto it = range.first; it != range.second; ++it) targets.push_back(it->second);
                       for (NetworkView* v : targets) v->receivePose(m);
                   },
                   [&](const ObjectDestroyed& m) { onObjectDestroyed(m.viewId); },
                   [&](const auto&) { dropped("client message from the server"); },
               },
               message);
}

void NetClient::onRoomJoined(const RoomJoined& m) {
    state_ = NetClientState::InRoom;
    roomName_ = m.name;
    localActor_ = m.localActor;
    players_ = m.players;
    std::sort(players_.begin(), players_.end(), [](const auto& a, const auto& b) { return a.actor < b.actor; });
    // Local view numbers start at 1 again in each room, as they are combined with the actor number
    // given for that room.
    nextLocalView_ = 1;
    each([](NetCallbacks& c) { c.onJoinedRoom(); });
}

void NetClient::onRoomList(const RoomList& m) {
    if (m.full) {
        // A full list may come in several parts. They are gathered aside and the visible list
        // stays unchanged until the part marked last replaces it.
        listParts_.insert(listParts_.end(), m.entries.begin(), m.entries.end());
        if (!m.last) return;
        rooms_ = std::move(listParts_);
        listParts_.clear();
        listReceived_ = true;
        each([&](NetCallbacks& c) { c.onRoomListUpdate(rooms_); });
        return;
    }
    for (const RoomEntry& e : m.entries) {
        auto it = std::find_if(rooms_.begin(), rooms_.end(), [&](const RoomEntry& r) { return r.name == e.name; });
        if (e.removed) {
            if (it != rooms_.end()) rooms_.erase(it);
        } else if (it != rooms_.end()) {
            *it = e;
        } else {
            rooms_.push_back(e);
        }
    }
    // Unlike the full list, an update passes on just the changed entries, including removed ones,
    // after rooms_ has been brought up to date.
    each([&](NetCallbacks& c) { c.onRoomListUpdate(m.entries); });
}

void NetClient::onPlayerLeft(uint32_t actor) {
    auto it = std::find_if(players_.begin(), players_.end(), [&](const PlayerStamp& p) { return p.actor == actor; });
    if (it == players_.end()) return;
    // The stamp is copied before the erase, so callbacks can still read who left while players_ no
    // longer holds that player.
    PlayerStamp gone = *it;
    players_.erase(it);
    each([&](NetCallbacks& c) { c.onPlayerLeft(gone); });
}

void NetClient::onMasterSwitched(uint32_t actor) {
    const PlayerStamp* master = nullptr;
    for (PlayerStamp& p : players_) {
        // Every player's flag is rewritten, so the old master loses it in the same pass. An actor
        // not in the list leaves nobody marked and no callback is made.
        p.master = p.actor == actor;
        if (p.master) master = &p;
    }
    if (!master) return;
    PlayerStamp copy = *master;
    each([&](NetCallbacks& c) { c.onMasterSwitched(copy); });
}

void NetClient::onCall(const CallDelivered& m) {
    auto range = views_.equal_range(m.viewId);
    if (range.first == range.second) {
        // insert() reports whether the id is new, so repeated calls for the same unknown view are
        // logged once.
        if (unknownViews_.insert(m.viewId).second) dropped("call for an unknown view: ", std::to_string(m.viewId));
        return;
    }
    std::vector<NetworkView*> targets;
    for (auto it = range.first; it != range.second; ++it) targets.push_back(it->second);
    for (NetworkView* v : targets) v->receive(m);
}

void NetClient::onObjectCreated(const ObjectCreated& m) {
    auto t = templates_.find(m.templateName);
    if (t == templates_.end() || !t->second) return dropped("creation of an unknown template: ", m.templateName);
    // Objects made by the local instantiate() are in this map too, so a creation message repeating
    // one of their ids is refused instead of making a second copy.
    if (networked_.count(m.viewId)) return dropped("second creation of view ", std::to_string(m.viewId));
    GameObject* copy = engine_.scene().instantiate(*t->second, Pose{m.pose.position, m.pose.rotation});
    copy->setActive(true);
    NetworkView* view = copy->getComponent<NetworkView>();
    if (!view) view = copy->addComponent<NetworkView>();
    view->setOwner(m.owner);
    view->setViewId(m.viewId);
    networked_[m.viewId] = copy;
}

void NetClient::onObjectDestroyed(uint32_t viewId) {
    auto it = networked_.find(viewId);
    if (it == networked_.end()) return;
    // The object may already be gone from the scene; the entry is erased either way.
    if (GameObject* o = it->second.get()) engine_.scene().destroy(o);
    networked_.erase(it);
}

// Destroys the networked objects and forgets the room's players and name. The state is left to the
// caller, because leaving a room and losing the connection end in different states.
void NetClient::clearRoom() {
    for (auto& [id, object] : networked_)
        if (GameObject* o = object.get()) engine_.scene().destroy(o);
    networked_.clear();
    players_.clear();
    roomName_.clear();
    localActor_ = 0;
}

void NetClient::closed(const std::string& cause) {
    // Read before clearRoom() empties the name, which serves here as the sign of being in a room.
    bool wasInRoom = !roomName_.empty();
    // With the transport released first, anything sent during the cleanup is dropped by send(),
    // and the loop in poll() stops unless a callback reconnects.
    transport_.reset();
    state_ = NetClientState::Disconnected;
    if (wasInRoom) clearRoom();
    rooms_.clear();
    each([&](NetCallbacks& c) { c.onDisconnected(cause); });
}

void NetClient::joinLobby() {
    if (state_ != NetClientState::Connected) return;
    // This waiting state also blocks room requests until the server confirms the lobby.
    state_ = NetClientState::JoiningLobby;
    listReceived_ = false;
    send(JoinLobby{});
}

void NetClient::leaveLobby() {
    if (state_ != NetClientState::InLobby && state_ != NetClientState::JoiningLobby) return;
    send(LeaveLobby{});
}

void NetClient::createRoom(const std::string& name, int maxPlayers, bool visible, bool open) {
    if (state_ != NetClientState::Connected && state_ != NetClientState::InLobby) return;
    // Remembered for the refusal case, since the waiting state hides whether the request came from
    // the lobby.
    beforeJoin_ = state_;
    state_ = NetClientState::JoiningRoom;
    // The player limit travels as one byte; clamping makes 300 into 255 and -1 into 0, where a
    // bare cast would wrap.
    send(CreateRoom{name, static_cast<uint8_t>(std::clamp(maxPlayers, 0, 255)), visible, open});
}

void NetClient::joinRoom(const std::string& name) {
    if (state_ != NetClientState::Connected && state_ != NetClientState::InLobby) return;
    beforeJoin_ = state_;
    state_ = NetClientState::JoiningRoom;
    send(JoinRoom{name});
}

void NetClient::leaveRoom() {
    if (state_ != NetClientState::InRoom) return;
    state_ = NetClientState::LeavingRoom;
    send(LeaveRoom{});
}

void NetClient::setRoomFlags(bool open, bool visible) {
    if (isMaster()) send(UpdateRoom{open, visible});
}

// Null when the local actor is not in the player list. The pointer refers into players_, so it
// must not be kept across messages that change the list.
const PlayerStamp* NetClient::localPlayer() const {
    for (const PlayerStamp& p : players_)
        if (p.actor == localActor_) return &p;
    return nullptr;
}

bool NetClient::isMaster() const {
    const PlayerStamp* p = localPlayer();
    return p && p->master;
}

void NetClient::registerTemplate(const std::string& name, const GameObject& original) {
    templates_[name] = const_cast<GameObject*>(&original);
}

// Creates the object locally at once and then tells the server, without waiting for an answer.
// Returns null outside a room, for an unknown or vanished template, or when a limit is reached.
GameObject* NetClient::instantiate(const std::string& templateName, Vec3 position, Quat rotation) {
    if (!inRoom()) {
        Log::warning("Networked creation of '", templateName, "' refused: not in a room");
        return nullptr;
    }
    // Dividing a view id by viewRange gives back the actor that created it. Entries whose object
    // is gone do not count towards the cap.
    auto owned = std::count_if(networked_.begin(), networked_.end(),
                               [&](const auto& e) { return e.first / viewRange == localActor_ && e.second; });
    auto t = templates_.find(templateName);
    if (owned >= objectCap || nextLocalView_ >= viewRange || t == templates_.end() || !t->second) {
        Log::warning("Networked creation of '", templateName,
                     "' refused: ", t == templates_.end() ? "unknown template" : "over the cap");
        return nullptr;
    }
    // Each actor numbers views inside its own block, so clients need not agree on ids. If
    // viewRange were 1000, actor 3 would get 3001, then 3002; the check above stops the number
    // before it runs into the next actor's block.
    uint32_t viewId = localActor_ * viewRange + nextLocalView_++;
    GameObject* copy = engine_.scene().instantiate(*t->second, Pose{position, rotation});
    copy->setActive(true);
    NetworkView* view = copy->getComponent<NetworkView>();
    if (!view) view = copy->addComponent<NetworkView>();
    view->setOwner(localActor_);
    view->setViewId(viewId);
    networked_[viewId] = copy;
    send(CreateObject{viewId, templateName, NetPose{position, rotation}});
    return copy;
}

void NetClient::destroy(GameObject& object) {
    for (auto it = networked_.begin(); it != networked_.end(); ++it) {
        if (it->second.get() != &object) continue;
        // Only objects from the local actor's block may be destroyed here. Another actor's object,
        // or one that is not networked, is left untouched.
        if (it->first / viewRange != localActor_) return;
        send(DestroyObject{it->first});
        engine_.scene().destroy(&object);
        networked_.erase(it);
        return;
    }
}

void NetClient::addCallbacks(NetCallbacks& callbacks) {
    // Registering twice has no effect, so an instance is not called twice for one event.
    if (std::find(callbacks_.begin(), callbacks_.end(), &callbacks) != callbacks_.end()) return;
    auto at = std::upper_bound(callbacks_.begin(), callbacks_.end(), callbacks.creationOrder(),
                               [](uint64_t order, const NetCallbacks* c) { return order < c->creationOrder(); });
    callbacks_.insert(at, &callbacks);
}

void NetClient::removeCallbacks(NetCallbacks& callbacks) { std::erase(callbacks_, &callbacks); }

void NetClient::addView(NetworkView& view) { views_.emplace(view.viewId(), &view); }

void NetClient::removeView(NetworkView& view) {
    // Searches by pointer, not by id, so other views under the same id stay registered and the
    // entry is found even if the view's id has changed since.
    for (auto it = views_.begin(); it != views_.end(); ++it)
        if (it->second == &view) {
            views_.erase(it);
            return;
        }
}

void NetClient::send(const NetMessage& message) {
    if (transport_) transport_->send(Channel::Reliable, MessageCodec::encode(message));
}

void NetClient::sendUnreliable(const NetMessage& message) {
    // Unlike send(), this also requires being in a room; outside one the message is silently
    // discarded.
    if (transport_ && inRoom()) transport_->send(Channel::Unreliable, MessageCodec::encode(message));
}

void NetClient::dropped(const char* why, const std::string& detail) {
    Log::warning("Multiplayer client dropped a ", why, detail);
}

template <class Fn>
void NetClient::each(Fn fn) {
    // A callback may enable or disable others: each is called only while it is still registered.
    std::vector<NetCallbacks*> snapshot = callbacks_;
    // The snapshot also means that an instance registered during this round is first called in the
    // next one.
    for (NetCallbacks* c : snapshot)
        if (std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) fn(*c);
}

}  // namespace engine::net
