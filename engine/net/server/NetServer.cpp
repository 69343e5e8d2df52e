/*
 * Runs the service in single-threaded rounds: pump takes transport events, onReceived filters and
 * decodes each packet, and handle passes the message to the handler for its type. Handlers change
 * clients_, rooms_ and lobby_ and answer at once through send and sendRoom, while room-list
 * changes collect in changes_ until the end of the round. A client must say hello before other
 * messages are accepted, and is in the lobby or in a room, not both. Rooms and the lobby refer to
 * clients by peer id, so a client has to leave both before its entry in clients_ is erased.
 */
#include "engine/net/server/NetServer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/protocol/MessageCodec.h"
#include "engine/net/protocol/NetText.h"
#include "engine/net/protocol/Overloaded.h"

namespace engine::net {

namespace {
// A refused join never tells a missing room from a private one it cannot enter.
const char* const noSuchRoom = "No open room by that name.";
const char* const tooManyFailedJoins = "Too many failed joins. Wait a minute.";
constexpr size_t listPartEntries = 20;  // 20 entries of at most 135 bytes stay below the packet cap
constexpr size_t recentCalls = 64;

}  // namespace

NetServer::NetServer(ServerTransport& transport, ServerLimits limits)
    : transport_(transport), limits_(limits), logLines_(limits.logLinesPerSecond * 2, limits.logLinesPerSecond) {}

NetServer::~NetServer() = default;

// A cut client stays in clients_ until the transport reports its disconnect, so its flag has to
// leave it out here.
size_t NetServer::playerCount() const {
    return static_cast<size_t>(std::count_if(clients_.begin(), clients_.end(),
                                             [](const auto& e) { return e.second.welcomed && !e.second.cut; }));
}

void NetServer::pump(double now, int waitMilliseconds) {
    now_ = now;
    TransportEvent event;
    int wait = waitMilliseconds;
    while (transport_.poll(event, wait)) {
        wait = 0;
        switch (event.kind) {
        case TransportEvent::Kind::Connected: onConnected(event.peer); break;
        case TransportEvent::Kind::Disconnected: removeClient(event.peer); break;
        case TransportEvent::Kind::Received:
            if (Client* c = client(event.peer); c && !c->cut) onReceived(*c, event);
            break;
        case TransportEvent::Kind::None: break;
        }
    }
    sendChanges();
    if (now_ >= nextPlayerCount_) {
        nextPlayerCount_ = now_ + limits_.playerCountSeconds;
        sendPlayerCount();
    }
    transport_.flush();
}

void NetServer::onConnected(PeerId peer) {
    Client c;
    c.peer = peer;
    c.address = transport_.address(peer);
    const ServerLimits& l = limits_;
    c.messages = TokenBucket(l.messagesPerSecond, l.messagesPerSecond, now_);
    c.calls = TokenBucket(l.callsPerSecond, l.callsPerSecond, now_);
    c.poses = TokenBucket(l.posesPerSecond, l.posesPerSecond, now_);
    c.roomOps = TokenBucket(l.roomOpsPerMinute, l.roomOpsPerMinute / 60, now_);
    c.failedJoins = TokenBucket(l.failedJoinsPerMinute, l.failedJoinsPerMinute / 60, now_);
    c.creations = TokenBucket(l.creationsPerMinute, l.creationsPerMinute / 60, now_);
    // Pays for messages dropped by takeRate. With the defaults it holds 60 * 2 = 120 drops and
    // regains 60 / 4 = 15 per second.
    c.flood = TokenBucket(l.messagesPerSecond * l.floodSecondsToCut, l.messagesPerSecond / 4, now_);
    if (!failedJoinsByAddress_.count(c.address))
        failedJoinsByAddress_[c.address] = TokenBucket(l.failedJoinsPerMinute, l.failedJoinsPerMinute / 60, now_);
    // Stored before the limit check, because cutOff needs an entry that lives until the disconnect
    // event. With a limit of 4000, the 4001st entry is refused; cut clients count until their
    // disconnect arrives.
    Client& added = clients_[peer] = std::move(c);
    if (clients_.size() > limits_.maxClients) cutOff(added, "The server is full.");
}

// Size and rate are checked before decoding, so a packet that fails either costs no decoding work.
// Oversized and malformed packets count toward the window in bad, rate drops toward the flood
// bucket.
void NetServer::onReceived(Client& c, const TransportEvent& event) {
    if (event.data.size() > limits_.maxMessageBytes) {
        ++stats_.oversized;
        return bad(c, "oversized packet");
    }
    if (!takeRate(c, c.messages)) return;
    auto decoded = MessageCodec::decode(event.data);
    if (!decoded) {
        ++stats_.malformed;
        return bad(c, decoded.error().c_str());
    }
    handle(c, *decoded);
}

void NetServer::handle(Client& c, NetMessage& message) {
    if (!c.welcomed && !std::holds_alternative<Hello>(message)) return bad(c, "message before hello");
    // A typed lambda wins over the generic one for its own message, so the last branch catches the
    // remaining types; a new client message without its own lambda would be rejected there.
    std::visit(Overloaded{
                   [&](const Hello& m) { c.welcomed ? bad(c, "second hello") : onHello(c, m); },
                   [&](const JoinLobby&) { onJoinLobby(c); },
                   [&](const LeaveLobby&) { onLeaveLobby(c); },
                   [&](const CreateRoom& m) { onCreateRoom(c, m); },
                   [&](const JoinRoom& m) { onJoinRoom(c, m); },
                   [&](const LeaveRoom&) { onLeaveRoom(c); },
                   [&](const UpdateRoom& m) { onUpdateRoom(c, m); },
                   [&](const SendCall& m) { onCall(c, m); },
                   [&](const CreateObject& m) { onCreateObject(c, m); },
                   [&](const SendPose& m) { onPose(c, m); },
                   [&](const DestroyObject& m) { onDestroyObject(c, m); },
                   [&](const auto&) { bad(c, "server message from a client"); },
               },
               message);
}

void NetServer::onHello(Client& c, const Hello& m) {
    if (m.version != protocolVersion)
        return cutOff(c, "Protocol version " + std::to_string(m.version) + " is not supported; the server speaks " +
                             std::to_string(protocolVersion) + ".");
    if (!NetText::isValidName(m.nickname, maxNicknameChars)) return cutOff(c, "Invalid nickname.");
    if (!NetText::isValidName(m.appId, maxIdentityChars)) return cutOff(c, "Invalid application identity.");
    // Set before the Welcome is built, since playerCount counts welcomed clients and the number
    // sent then includes this one.
    c.welcomed = true;
    c.nickname = m.nickname;
    send(c, Welcome{static_cast<uint32_t>(playerCount())});
}

void NetServer::onJoinLobby(Client& c) {
    if (c.inLobby || !c.room.empty()) return;
    c.inLobby = true;
    lobby_.push_back(c.peer);
    send(c, LobbyJoined{});
    sendFullList(c);
    send(c, PlayerCount{static_cast<uint32_t>(playerCount())});
}

void NetServer::onLeaveLobby(Client& c) {
    if (!c.inLobby) return;
    c.inLobby = false;
    std::erase(lobby_, c.peer);
    send(c, LobbyLeft{});
}

void NetServer::refuseRoom(Client& c, bool create, const std::string& reason) {
    ++stats_.refusedJoins;
    send(c, RoomRefused{create, reason});
}

void NetServer::onCreateRoom(Client& c, const CreateRoom& m) {
    if (!c.room.empty()) return refuseRoom(c, true, "Already in a room.");
    if (!c.roomOps.take(now_)) return refuseRoom(c, true, "Too many rooms created or joined. Wait a minute.");
    if (!NetText::isValidName(m.name, maxRoomNameChars)) return refuseRoom(c, true, "Invalid room name.");
    if (m.maxPlayers < 1 || m.maxPlayers > limits_.maxPlayersPerRoom)
        return refuseRoom(c, true, "The maximum must be 1 to " + std::to_string(limits_.maxPlayersPerRoom) + ".");
    if (rooms_.count(m.name)) return refuseRoom(c, true, "A room by that name exists.");
    if (rooms_.size() >= limits_.maxRooms) return refuseRoom(c, true, "The server holds no more rooms.");
    Room& room = rooms_[m.name];
    room.name = m.name;
    room.maxPlayers = m.maxPlayers;
    room.visible = m.visible;
    room.open = m.open;
    // Has to follow at once: the creator becomes master as the first player, and a room is erased
    // only when its last player leaves, so one never entered would stay.
    enterRoom(c, room);
}

// Failed joins draw on two buckets, one per client and one per address, and either being empty
// refuses the join. With 5 per minute, five misses in a row empty full buckets, the sixth is
// refused without a lookup, and one token returns after 60 / 5 = 12 seconds. A successful join
// costs a room operation but no failed-join token.
void NetServer::onJoinRoom(Client& c, const JoinRoom& m) {
    if (!c.room.empty()) return refuseRoom(c, false, "Already in a room.");
    if (!c.roomOps.take(now_)) return refuseRoom(c, false, "Too many rooms created or joined. Wait a minute.");
    TokenBucket& byAddress = failedJoinsByAddress_[c.address];
    // Checked before the name is looked up, so that past the limit no answer depends on the name.
    if (!c.failedJoins.has(now_) || !byAddress.has(now_)) {
        refuseRoom(c, false, tooManyFailedJoins);
        // Guessing on past the limit counts as bad traffic: a few more within the window end the connection.
        return bad(c, "joins past the failed-join limit", "Too many failed joins.");
    }
    auto it = rooms_.find(m.name);
    const char* refusal = nullptr;
    if (it == rooms_.end())
        refusal = noSuchRoom;
    else if (!it->second.open)
        refusal = it->second.visible ? "The room is closed." : noSuchRoom;
    else if (it->second.players.size() >= it->second.maxPlayers)
        refusal = it->second.visible ? "The room is full." : noSuchRoom;
    if (refusal) {
        c.failedJoins.take(now_);
        byAddress.take(now_);
        return refuseRoom(c, false, refusal);
    }
    enterRoom(c, it->second);
}

// Room, actor number and master are set before any stamp is made, because stampOf reads them. The
// newcomer gets RoomJoined with itself in the list, then the existing objects; the others get
// PlayerEntered.
void NetServer::enterRoom(Client& c, Room& room) {
    if (c.inLobby) {
        c.inLobby = false;
        std::erase(lobby_, c.peer);
    }
    c.room = room.name;
    c.actor = room.nextActor++;
    if (room.players.empty()) room.master = c.actor;
    room.players.push_back(c.peer);
    RoomJoined joined{room.name, c.actor, {}};
    for (PeerId p : room.players) joined.players.push_back(stampOf(clients_.at(p)));
    send(c, joined);
    sendRoom(room, PlayerEntered{stampOf(c)}, c.peer);
    for (const Object& o : room.objects) {
        // o.pose is the latest one stored by onPose, so a late joiner sees the object where it is
        // now. ObjectCreated is built without parts, hence the extra message.
        send(c, ObjectCreated{o.owner, o.viewId, o.templateName, o.pose});
        if (!o.parts.empty()) send(c, PoseDelivered{o.viewId, o.sequence, o.pose, o.parts});
    }
    queueChange(room, false);
}

void NetServer::onLeaveRoom(Client& c) {
    if (c.room.empty()) return;
    leaveRoom(c, true);
}

// The room is looked up before c.room is cleared, and the actor number is copied before it is
// zeroed, because the clean-up still needs both. The leaver is taken off players first, so the
// broadcasts go to the remaining members, who see its objects destroyed before PlayerLeft.
void NetServer::leaveRoom(Client& c, bool tellClient) {
    auto it = rooms_.find(c.room);
    c.room.clear();
    if (tellClient) send(c, RoomLeft{});
    if (it == rooms_.end()) return;
    Room& room = it->second;
    uint32_t actor = c.actor;
    std::erase(room.players, c.peer);
    c.actor = 0;
    for (const Object& o : room.objects)
        if (o.owner == actor) sendRoom(room, ObjectDestroyed{o.viewId});
    std::erase_if(room.objects, [&](const Object& o) { return o.owner == actor; });
    if (room.players.empty()) {
        queueChange(room, true);
        rooms_.erase(it);
        return;
    }
    sendRoom(room, PlayerLeft{actor});
    if (room.master == actor) {
        // Players are in join order, so the longest-present one takes over: when actor 1 leaves 1,
        // 2 and 3, actor 2 becomes master.
        room.master = clients_.at(room.players.front()).actor;
        sendRoom(room, MasterSwitched{room.master});
    }
    queueChange(room, false);
}

void NetServer::onUpdateRoom(Client& c, const UpdateRoom& m) {
    auto it = rooms_.find(c.room);
    if (it == rooms_.end() || it->second.master != c.actor) return;
    Room& room = it->second;
    bool wasVisible = room.visible;
    room.open = m.open;
    room.visible = m.visible;
    // A room turned hidden is sent as removed so that the lobby can drop it; queueChange would
    // otherwise skip it, as visible is already false.
    if (wasVisible && !room.visible)
        queueChange(room, true);
    else
        queueChange(room, false);
}

void NetServer::onCall(Client& c, const SendCall& m) {
    auto it = rooms_.find(c.room);
    if (it == rooms_.end()) return;
    Room& room = it->second;
    if (!NetText::isValidName(m.method, maxRoomNameChars)) return bad(c, "bad call name");
    for (const CallArgument& a : m.arguments)
        if (auto* s = std::get_if<std::string>(&a); s && !NetText::isValidCallString(*s))
            return bad(c, "call string over its cap");
    CallDelivered call{nextCallId_, m.viewId, m.method, m.arguments, stampOf(c), false, {}};
    Client* charged = &c;
    if (m.replyTo != 0) {
        // A reply earns an origin only if this client was sent the named call in this room within
        // the window. The origin is the stored sender of that call, so a client can't claim one
        // for a call it never got. If that sender has disconnected, the replying client pays.
        for (const Delivered& d : c.recent)
            if (d.callId == m.replyTo && d.room == room.name && now_ - d.at <= limits_.originWindowSeconds) {
                call.hasOrigin = true;
                call.origin = d.sender;
                if (Client* origin = client(d.senderPeer)) charged = origin;
                break;
            }
    }
    // A relay is charged to the player it carries, so a flood through the master silences only its author.
    if (charged == &c ? !takeRate(c, c.calls) : !charged->calls.take(now_)) {
        if (charged != &c) ++stats_.rateDropped;
        return;
    }
    ++nextCallId_;
    std::vector<PeerId> to;
    for (PeerId p : room.players) {
        Client& member = clients_.at(p);
        bool wanted =
            m.target == CallTarget::Master ? member.actor == room.master : m.target == CallTarget::All || p != c.peer;
        if (!wanted) continue;
        to.push_back(p);
        member.recent.push_back({call.callId, room.name, call.sender, c.peer, now_});
        if (member.recent.size() > recentCalls) member.recent.pop_front();
    }
    transport_.send(to, Channel::Reliable, MessageCodec::encode(call));
}

// Actor a may use view ids a * viewRange + 1 to a * viewRange + viewRange - 1, which keeps the
// players' ids apart. An id outside that counts as bad. A duplicate or an object past the cap is
// ignored silently, and takeRate comes last so that neither costs a creation.
void NetServer::onCreateObject(Client& c, const CreateObject& m) {
    auto it = rooms_.find(c.room);
    if (it == rooms_.end()) return;
    Room& room = it->second;
    if (m.viewId / viewRange != c.actor || m.viewId % viewRange == 0) return bad(c, "view identity outside its range");
    if (!NetText::isValidName(m.templateName, maxRoomNameChars)) return bad(c, "bad template name");
    auto owned =
        std::count_if(room.objects.begin(), room.objects.end(), [&](const Object& o) { return o.owner == c.actor; });
    bool taken =
        std::any_of(room.objects.begin(), room.objects.end(), [&](const Object& o) { return o.viewId == m.viewId; });
    if (taken || owned >= limits_.objectsPerPlayer || !takeRate(c, c.creations)) return;
    room.objects.push_back({m.viewId, c.actor, m.templateName, m.pose, {}, 0});
    sendRoom(room, ObjectCreated{c.actor, m.viewId, m.templateName, m.pose}, c.peer);
}

void NetServer::onPose(Client& c, const SendPose& m) {
    auto it = rooms_.find(c.room);
    if (it == rooms_.end()) return;
    for (Object& o : it->second.objects) {
        if (o.viewId != m.viewId) continue;
        if (o.owner != c.actor || !takeRate(c, c.poses)) return;
        // Poses travel unreliably and may arrive out of order: after sequence 7, a late 5 is
        // dropped. An equal one passes, so a first pose numbered 0 is accepted over the initial 0.
        if (m.sequence < o.sequence) return;
        o.pose = m.pose;
        o.parts = m.parts;
        o.sequence = m.sequence;
        sendRoom(it->second, PoseDelivered{m.viewId, m.sequence, m.pose, m.parts}, c.peer, Channel::Unreliable);
        return;
    }
}

void NetServer::onDestroyObject(Client& c, const DestroyObject& m) {
    auto it = rooms_.find(c.room);
    if (it == rooms_.end()) return;
    auto& objects = it->second.objects;
    auto o = std::find_if(objects.begin(), objects.end(), [&](const Object& x) { return x.viewId == m.viewId; });
    if (o == objects.end() || o->owner != c.actor) return;
    objects.erase(o);
    sendRoom(it->second, ObjectDestroyed{m.viewId}, c.peer);
}

// False means the caller must stop: the message is dropped, and the client may just have been cut
// off.
bool NetServer::takeRate(Client& c, TokenBucket& bucket) {
    if (bucket.take(now_)) return true;
    ++stats_.rateDropped;
    if (!c.flood.take(now_)) cutOff(c, "Too many messages.");
    return false;
}

// The window slides: with 5 in 10 seconds, offences at 0, 2, 4, 6 and 11 leave four at the last
// one, since the first is over 10 seconds old, and the client stays.
void NetServer::bad(Client& c, const char* what, const char* cutReason) {
    logLimited("Dropped a bad packet from client " + std::to_string(c.peer) + ": " + what);
    c.badTimes.push_back(now_);
    while (!c.badTimes.empty() && now_ - c.badTimes.front() > limits_.badWindowSeconds) c.badTimes.pop_front();
    if (static_cast<int>(c.badTimes.size()) >= limits_.badPacketsToCut) cutOff(c, cutReason);
}

// The entry stays in clients_, flagged as cut, until removeClient runs on the disconnect event, so
// references held by the calling handlers remain valid. Refused is sent before the disconnect, and
// leaveRoom is told not to send RoomLeft.
void NetServer::cutOff(Client& c, const std::string& reason) {
    if (c.cut) return;
    logLimited("Closing client " + std::to_string(c.peer) + ": " + reason);
    ++stats_.cutOff;
    send(c, Refused{reason});
    if (!c.room.empty()) leaveRoom(c, false);
    if (c.inLobby) std::erase(lobby_, c.peer);
    c.inLobby = false;
    c.cut = true;
    transport_.disconnect(c.peer);
}

void NetServer::removeClient(PeerId peer) {
    Client* c = client(peer);
    if (!c) return;
    if (!c->room.empty()) leaveRoom(*c, false);
    if (c->inLobby) std::erase(lobby_, peer);
    clients_.erase(peer);
}

// Keeps one entry per room name, and the latest wins: three joins in a round give one entry with
// the final player count. Hidden rooms are skipped unless removed is set.
void NetServer::queueChange(const Room& room, bool removed) {
    if (!room.visible && !removed) return;
    changes_[room.name] = RoomEntry{
        room.name, static_cast<uint8_t>(room.players.size()), room.maxPlayers, room.open, room.visible, removed};
}

void NetServer::sendChanges() {
    if (changes_.empty()) return;
    std::vector<RoomEntry> entries;
    for (auto& [name, entry] : changes_) entries.push_back(entry);
    changes_.clear();
    // 45 entries go out as 20, 20 and 5, with the second field true on the last part. The first
    // field is false for changes and true for a full list.
    for (size_t at = 0; at < entries.size(); at += listPartEntries) {
        size_t end = std::min(entries.size(), at + listPartEntries);
        RoomList part{
            false,
            end == entries.size(),
            {entries.begin() + static_cast<std::ptrdiff_t>(at), entries.begin() + static_cast<std::ptrdiff_t>(end)}};
        transport_.send(lobby_, Channel::Reliable, MessageCodec::encode(part));
    }
}

void NetServer::sendFullList(Client& c) {
    std::vector<RoomEntry> entries;
    for (const auto& [name, room] : rooms_)
        if (room.visible)
            entries.push_back(
                {name, static_cast<uint8_t>(room.players.size()), room.maxPlayers, room.open, true, false});
    size_t at = 0;
    // Runs at least once, so with no visible rooms the client still gets an empty part marked as
    // the last.
    do {
        size_t end = std::min(entries.size(), at + listPartEntries);
        send(c, RoomList{true,
                         end == entries.size(),
                         {entries.begin() + static_cast<std::ptrdiff_t>(at),
                          entries.begin() + static_cast<std::ptrdiff_t>(end)}});
        at = end;
    } while (at < entries.size());
}

void NetServer::sendPlayerCount() {
    if (lobby_.empty()) return;
    transport_.send(lobby_, Channel::Reliable, MessageCodec::encode(PlayerCount{static_cast<uint32_t>(playerCount())}));
}

void NetServer::send(const Client& c, const NetMessage& message, Channel channel) {
    transport_.send(c.peer, channel, MessageCodec::encode(message));
}

void NetServer::sendRoom(const Room& room, const NetMessage& message, PeerId except, Channel channel) {
    std::vector<PeerId> to;
    for (PeerId p : room.players)
        if (p != except) to.push_back(p);
    transport_.send(to, channel, MessageCodec::encode(message));
}

PlayerStamp NetServer::stampOf(const Client& c) const {
    auto it = rooms_.find(c.room);
    return {c.actor, c.nickname, it != rooms_.end() && it->second.master == c.actor};
}

// The pointer stays good while other clients come and go, because clients_ is a std::map; it ends
// when this client is erased.
NetServer::Client* NetServer::client(PeerId peer) {
    auto it = clients_.find(peer);
    return it == clients_.end() ? nullptr : &it->second;
}

void NetServer::logLimited(const std::string& line) {
    if (!logLines_.take(now_)) {
        ++logSuppressed_;
        return;
    }
    if (logSuppressed_) {
        Log::warning(line, " (", logSuppressed_, " similar lines left out)");
        logSuppressed_ = 0;
    } else {
        Log::warning(line);
    }
}

}  // namespace engine::net
