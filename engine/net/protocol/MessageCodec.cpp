/*
 * Turns a NetMessage into a packet and back, using the variant index as the link between C++ type
 * and wire type byte. Both directions run the same `fields` overload for a message: encode()
 * passes it an Out that appends to a ByteWriter, decode() an In that fills a fresh message from a
 * ByteReader. The order of calls inside each overload is therefore the wire layout, and changing
 * it changes the protocol for both sides at once. Read errors gather in the reader and are judged
 * only after the whole message has been walked.
 */
#include "engine/net/protocol/MessageCodec.h"

#include <type_traits>

#include "engine/net/protocol/ByteReader.h"
#include "engine/net/protocol/ByteWriter.h"

namespace engine::net {

namespace {

// Caps are set in characters but the wire counts bytes, and a UTF-8 character takes up to 4: 24
// nickname characters allow 96 bytes. This is only the outer bound; the character count itself is
// not checked here.
constexpr size_t nicknameBytes = maxNicknameChars * 4;
constexpr size_t roomNameBytes = maxRoomNameChars * 4;
constexpr size_t callStringBytes = maxCallStringChars * 4;
constexpr size_t identityBytes = maxIdentityChars * 4;

// Each message's fields are listed once, in `fields` below, for both directions: Out writes them, In reads
// them with their caps.
struct Out {
    ByteWriter w;
    void num(uint8_t& v) { w.u8(v); }
    void num(uint16_t& v) { w.u16(v); }
    void num(uint32_t& v) { w.u32(v); }
    void flag(bool& v) { w.boolean(v); }
    void real(float& v) { w.f32(v); }
    void vec(Vec3& v) { w.vec3(v); }
    void rot(Quat& q) { w.quat(q); }
    // The cap is unused when writing; it is accepted so that Out and In can be called alike.
    void text(std::string& s, size_t) { w.text(s); }
    void target(CallTarget& t) { w.u8(static_cast<uint8_t>(t)); }
    template <class T, class Fn>
    void list(std::vector<T>& items, size_t, size_t, Fn each) {
        w.u16(static_cast<uint16_t>(items.size()));
        for (T& item : items) each(item);
    }
    void argument(CallArgument& a) {
        // The variant index is the argument's type byte, so the order of CallArgument's
        // alternatives, ArgumentType and the cases in In::argument must agree.
        w.u8(static_cast<uint8_t>(a.index()));
        std::visit([this](auto& v) { value(v); }, a);
    }
    void value(bool& v) { flag(v); }
    void value(int32_t& v) { w.i32(v); }
    void value(float& v) { real(v); }
    void value(std::string& v) { w.text(v); }
    void value(Vec3& v) { vec(v); }
    void value(Quat& v) { rot(v); }
};

struct In {
    ByteReader r;
    void num(uint8_t& v) { v = r.u8(); }
    void num(uint16_t& v) { v = r.u16(); }
    void num(uint32_t& v) { v = r.u32(); }
    void flag(bool& v) { v = r.boolean(); }
    void real(float& v) { v = r.f32(); }
    void vec(Vec3& v) { v = r.vec3(); }
    void rot(Quat& q) { q = r.quat(); }
    void text(std::string& s, size_t cap) { s = r.text(cap); }
    void target(CallTarget& t) {
        uint8_t v = r.u8();
        // The value is still cast below, but the failed reader makes decode() drop the message.
        if (v > static_cast<uint8_t>(CallTarget::Others)) r.failWith("bad call target");
        t = static_cast<CallTarget>(v);
    }
    template <class T, class Fn>
    void list(std::vector<T>& items, size_t maxCount, size_t minEntryBytes, Fn each) {
        // count() gives 0 on failure, so the resize is bounded by both the cap and the bytes left.
        size_t n = r.count(maxCount, minEntryBytes);
        items.resize(n);
        for (T& item : items) {
            // Stops at the first bad entry instead of walking the rest with zero values.
            if (!r.ok()) break;
            each(item);
        }
    }
    void argument(CallArgument& a) {
        // A failed read gives type 0 and then a false boolean; the first error stays in the
        // reader.
        switch (r.u8()) {
        case 0: a = r.boolean(); break;
        case 1: a = r.i32(); break;
        case 2: a = r.f32(); break;
        case 3: a = r.text(callStringBytes); break;
        case 4: a = r.vec3(); break;
        case 5: a = r.quat(); break;
        default: r.failWith("bad argument type");
        }
    }
};

template <class Io>
void pose(Io& io, NetPose& p) {
    io.vec(p.position);
    io.rot(p.rotation);
}
template <class Io>
void parts(Io& io, std::vector<PartPose>& list) {
    // The smallest part is an empty name's 2-byte length plus seven 4-byte floats, 2 + 28 = 30
    // bytes. A larger figure would refuse valid lists.
    io.list(list, maxPoseParts, 2 + 28, [&](PartPose& p) {
        io.text(p.name, roomNameBytes);
        pose(io, p.pose);
    });
}
template <class Io>
void stamp(Io& io, PlayerStamp& s) {
    io.num(s.actor);
    io.text(s.nickname, nicknameBytes);
    io.flag(s.master);
}
template <class Io>
void arguments(Io& io, std::vector<CallArgument>& list) {
    // The smallest argument is a type byte and a one-byte boolean.
    io.list(list, maxCallArguments, 2, [&](CallArgument& a) { io.argument(a); });
}

// The messages without fields.
template <class Io, class M>
    requires std::is_empty_v<M>
void fields(Io&, M&) {}
template <class Io>
void fields(Io& io, Hello& m) {
    io.num(m.version);
    io.text(m.appId, identityBytes);
    io.text(m.appVersion, identityBytes);
    io.text(m.region, identityBytes);
    io.text(m.nickname, nicknameBytes);
}
template <class Io>
void fields(Io& io, CreateRoom& m) {
    io.text(m.name, roomNameBytes);
    io.num(m.maxPlayers);
    io.flag(m.visible);
    io.flag(m.open);
}
template <class Io>
void fields(Io& io, JoinRoom& m) {
    io.text(m.name, roomNameBytes);
}
template <class Io>
void fields(Io& io, SendCall& m) {
    io.num(m.viewId);
    io.text(m.method, roomNameBytes);
    io.target(m.target);
    arguments(io, m.arguments);
    io.num(m.replyTo);
}
template <class Io>
void fields(Io& io, CreateObject& m) {
    io.num(m.viewId);
    io.text(m.templateName, roomNameBytes);
    pose(io, m.pose);
}
template <class Io>
void fields(Io& io, SendPose& m) {
    io.num(m.viewId);
    io.num(m.sequence);
    pose(io, m.pose);
    parts(io, m.parts);
}
template <class Io>
void fields(Io& io, DestroyObject& m) {
    io.num(m.viewId);
}
template <class Io>
void fields(Io& io, UpdateRoom& m) {
    io.flag(m.open);
    io.flag(m.visible);
}
template <class Io>
void fields(Io& io, Welcome& m) {
    io.num(m.playerCount);
}
template <class Io>
void fields(Io& io, Refused& m) {
    io.text(m.reason, identityBytes * 2);
}
template <class Io>
void fields(Io& io, RoomList& m) {
    io.flag(m.full);
    io.flag(m.last);
    // An entry with an empty name takes 2 length bytes, two counts and three flags: 7 bytes.
    io.list(m.entries, maxListEntries, 7, [&](RoomEntry& e) {
        io.text(e.name, roomNameBytes);
        io.num(e.playerCount);
        io.num(e.maxPlayers);
        io.flag(e.open);
        io.flag(e.visible);
        io.flag(e.removed);
    });
}
template <class Io>
void fields(Io& io, PlayerCount& m) {
    io.num(m.count);
}
template <class Io>
void fields(Io& io, RoomJoined& m) {
    io.text(m.name, roomNameBytes);
    io.num(m.localActor);
    // A stamp takes at least 4 bytes of actor, 2 of nickname length and 1 flag: 7 bytes.
    io.list(m.players, maxListEntries, 7, [&](PlayerStamp& p) { stamp(io, p); });
}
template <class Io>
void fields(Io& io, RoomRefused& m) {
    io.flag(m.create);
    io.text(m.reason, identityBytes * 2);
}
template <class Io>
void fields(Io& io, PlayerEntered& m) {
    stamp(io, m.player);
}
template <class Io>
void fields(Io& io, PlayerLeft& m) {
    io.num(m.actor);
}
template <class Io>
void fields(Io& io, MasterSwitched& m) {
    io.num(m.actor);
}
template <class Io>
void fields(Io& io, CallDelivered& m) {
    io.num(m.callId);
    io.num(m.viewId);
    io.text(m.method, roomNameBytes);
    arguments(io, m.arguments);
    stamp(io, m.sender);
    io.flag(m.hasOrigin);
    // The origin is on the wire only when the flag is set, so the flag has to be read first;
    // otherwise the origin keeps its defaults.
    if (m.hasOrigin) stamp(io, m.origin);
}
template <class Io>
void fields(Io& io, ObjectCreated& m) {
    io.num(m.owner);
    io.num(m.viewId);
    io.text(m.templateName, roomNameBytes);
    pose(io, m.pose);
}
template <class Io>
void fields(Io& io, PoseDelivered& m) {
    io.num(m.viewId);
    io.num(m.sequence);
    pose(io, m.pose);
    parts(io, m.parts);
}
template <class Io>
void fields(Io& io, ObjectDestroyed& m) {
    io.num(m.viewId);
}

// Maps a variant index to its wire type. With 11 client messages, index 0 gives 1 and index 10
// gives 11, then index 11 (Welcome) gives 64 and index 26 gives 79.
uint8_t typeByte(size_t index) {
    return static_cast<uint8_t>(index < clientMessageCount ? index + 1 : index - clientMessageCount + 64);
}

// Turns the run-time index into a compile-time type by trying I = 0, 1, 2 and so on until it
// matches; index 3 ends at CreateRoom. False means the index is past the last alternative, which
// decode() rules out beforehand.
template <size_t I = 0>
bool decodeAs(size_t index, In& in, NetMessage& out) {
    if constexpr (I < std::variant_size_v<NetMessage>) {
        if (index != I) return decodeAs<I + 1>(index, in, out);
        std::variant_alternative_t<I, NetMessage> m{};
        fields(in, m);
        out = std::move(m);
        return true;
    } else {
        return false;
    }
}

}  // namespace

MessageType MessageCodec::typeOf(const NetMessage& message) {
    return static_cast<MessageType>(typeByte(message.index()));
}

Bytes MessageCodec::encode(const NetMessage& message) {
    Out out;
    out.w.u8(typeByte(message.index()));
    // `fields` takes its message by non-const reference because In writes through it, so encoding
    // works on a copy.
    NetMessage copy = message;
    std::visit([&](auto& m) { fields(out, m); }, copy);
    return out.w.take();
}

Result<NetMessage> MessageCodec::decode(std::span<const uint8_t> packet) {
    if (packet.empty()) return fail("empty packet");
    if (packet.size() > maxPacketBytes) return fail("packet over the size cap");
    uint8_t type = packet[0];
    size_t index;
    // The inverse of typeByte: 64 gives index 11 and 79 gives 26, while 0, 12 to 63 and 80 upwards
    // are refused. The bounds follow the variant's size, so a new server message at its end is
    // covered.
    if (type >= 1 && type <= clientMessageCount)
        index = type - 1;
    else if (type >= 64 && type < 64 + std::variant_size_v<NetMessage> - clientMessageCount)
        index = type - 64 + clientMessageCount;
    else
        return fail("unknown message type");
    In in{ByteReader(packet.subspan(1))};
    NetMessage message;
    decodeAs(index, in, message);
    // Checked before the end test, since a read that failed usually leaves bytes behind and the
    // first error says more.
    if (!in.r.ok()) return fail(in.r.error());
    if (!in.r.atEnd()) return fail("trailing bytes");
    return message;
}

}  // namespace engine::net
