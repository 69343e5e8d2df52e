/*
 * Checks the message codec from three sides: valid messages survive encoding and decoding
 * unchanged, hand-built broken packets fail to decode, and randomly damaged packets upset neither
 * the decoder nor a running server. everyMessage() supplies the valid samples for the round trip
 * and the raw material for the damage. withType() writes packets field by field, so the tests can
 * produce content that breaks the format's rules.
 */
#include "engine/net/protocol/MessageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/net/protocol/ByteWriter.h"
#include "tests/engine/net/RawClient.h"

using namespace engine;
using namespace engine::net;

namespace {

// One sample for each alternative of NetMessage, with CallDelivered present twice, with and
// without an origin. A new message type needs a sample here, or the count of kinds in the
// round-trip test fails. The values are chosen to be told apart after decoding, such as negative
// numbers, non-ASCII text, nested lists and unequal flags.
std::vector<NetMessage> everyMessage() {
    NetPose pose{{1, 2, 3}, {0, 0.7071f, 0, 0.7071f}};
    PlayerStamp ana{1, "Ana", true}, bo{2, "Bö", false};
    std::vector<CallArgument> args{true, int32_t(-7), 2.5f, std::string("olá"), Vec3{1, -2, 3}, Quat{0, 0, 0, 1}};
    return {
        Hello{protocolVersion, "truckgame", "1.2", "eu", "Chofer 1234"},
        JoinLobby{},
        LeaveLobby{},
        CreateRoom{"123456", 10, false, true},
        JoinRoom{"room"},
        LeaveRoom{},
        SendCall{1, "SendMsg", CallTarget::Others, args, 42},
        CreateObject{1001, "Truck", pose},
        SendPose{1001, 9, pose, {{"wheel", pose}, {"pivot", pose}}},
        DestroyObject{1001},
        UpdateRoom{false, true},
        Welcome{12},
        Refused{"why"},
        LobbyJoined{},
        LobbyLeft{},
        RoomList{true, false, {{"a", 1, 10, true, true, false}, {"b", 0, 4, false, true, true}}},
        PlayerCount{3},
        RoomJoined{"a", 2, {ana, bo}},
        RoomRefused{true, "taken"},
        PlayerEntered{bo},
        PlayerLeft{2},
        MasterSwitched{2},
        RoomLeft{},
        CallDelivered{5, 1, "SendMsg", args, bo, true, ana},
        CallDelivered{6, 1, "x", {}, bo, false, {}},
        ObjectCreated{1, 1001, "Truck", pose},
        PoseDelivered{1001, 9, pose, {{"wheel", pose}}},
        ObjectDestroyed{1001},
    };
}

// Encodes and decodes each sample and compares the result with the original by value. The set
// collects variant indexes, so the repeated CallDelivered counts once and the final size equals
// the number of alternatives only if none lacks a sample.
TEST(MessageCodec, EveryMessageRoundTrips) {
    auto messages = everyMessage();
    std::set<size_t> kinds;
    for (const NetMessage& m : messages) {
        Bytes packet = MessageCodec::encode(m);
        auto back = MessageCodec::decode(packet);
        ASSERT_TRUE(back) << back.error() << " for type " << int(packet[0]);
        EXPECT_EQ(*back, m) << "type " << int(packet[0]);
        kinds.insert(m.index());
    }
    EXPECT_EQ(kinds.size(), std::variant_size_v<NetMessage>);
}

// Builds a packet from a type byte followed by whatever the callback writes. Nothing checks the
// fields against the type, which lets a test put a wrong count, tag or float exactly where the
// decoder will read it.
Bytes withType(MessageType t, const std::function<void(ByteWriter&)>& body) {
    ByteWriter w;
    w.u8(static_cast<uint8_t>(t));
    body(w);
    return w.take();
}

struct Malformed {
    const char* name;
    Bytes packet;
};

// Each row should break one rule, so that a failure names the check that is missing. The name is
// printed when a packet decodes although it should not.
TEST(MessageCodec, MalformedPacketsFailToDecode) {
    Bytes hello = MessageCodec::encode(Hello{protocolVersion, "a", "b", "c", "nick"});
    Bytes shortHello(hello.begin(), hello.end() - 1);
    Bytes longHello = hello;
    longHello.push_back(0);
    Bytes badLength = hello;
    // Byte 0 is the type and the version sits in bytes 1 and 2, so this byte belongs to the first
    // string's length. Raising it to 0xff claims far more text than the short packet holds.
    badLength[3] = 0xff;  // appId's length past the end
    float nan = std::numeric_limits<float>::quiet_NaN();
    float inf = std::numeric_limits<float>::infinity();
    std::vector<Malformed> table{
        {"empty", {}},
        {"unknown type", {200}},
        {"type zero", {0}},
        {"type between the ranges", {static_cast<uint8_t>(12)}},
        {"short", shortHello},
        {"trailing byte", longHello},
        {"bad length", badLength},
        {"bad UTF-8", withType(MessageType::JoinRoom, [](ByteWriter& w) { w.text("\xc3\x28"); })},
        {"overlong UTF-8", withType(MessageType::JoinRoom, [](ByteWriter& w) { w.text("\xc0\xaf"); })},
        {"string over its cap", withType(MessageType::JoinRoom, [](ByteWriter& w) { w.text(std::string(500, 'a')); })},
        {"NaN", withType(MessageType::DestroyObject, [&](ByteWriter&) {}) /* replaced below */},
        {"NaN in a pose", withType(MessageType::CreateObject,
                                   [&](ByteWriter& w) {
                                       // The id and template name are valid, so decoding gets as
                                       // far as the position, where x is NaN.
                                       w.u32(1001);
                                       w.text("T");
                                       w.vec3({nan, 0, 0});
                                       w.quat({});
                                   })},
        {"infinity in an argument", withType(MessageType::SendCall,
                                             [&](ByteWriter& w) {
                                                 // Field order of a call: view id, method, target,
                                                 // argument count, the arguments as a tag and a
                                                 // value, then the origin's call id. Tag 2 announces
                                                 // a float here.
                                                 w.u32(1);
                                                 w.text("m");
                                                 w.u8(1);
                                                 w.u16(1);
                                                 w.u8(2);
                                                 w.f32(inf);
                                                 w.u32(0);
                                             })},
        {"bad argument type", withType(MessageType::SendCall,
                                       [](ByteWriter& w) {
                                           w.u32(1);
                                           w.text("m");
                                           w.u8(1);
                                           w.u16(1);
                                           // No argument type has tag 9, so the decoder cannot
                                           // know how many bytes the value takes and has to give
                                           // up.
                                           w.u8(9);
                                           w.u32(0);
                                       })},
        {"bad call target", withType(MessageType::SendCall,
                                     [](ByteWriter& w) {
                                         w.u32(1);
                                         w.text("m");
                                         // Master, All and Others are the targets in use; 3 lies
                                         // outside them. The empty argument list and the zero
                                         // origin are valid.
                                         w.u8(3);
                                         w.u16(0);
                                         w.u32(0);
                                     })},
        {"too many arguments", withType(MessageType::SendCall,
                                        [](ByteWriter& w) {
                                            w.u32(1);
                                            w.text("m");
                                            w.u8(1);
                                            // Each of the 17 arguments is a well-formed boolean,
                                            // tag 0 and value 1, so the count itself is the one
                                            // thing to object to.
                                            w.u16(17);
                                            for (int i = 0; i < 17; ++i) w.u8(0), w.u8(1);
                                            w.u32(0);
                                        })},
        {"list longer than the packet", withType(MessageType::RoomList,
                                                 [](ByteWriter& w) {
                                                     w.boolean(true);
                                                     w.boolean(true);
                                                     // The count promises 200 rooms and the packet ends
                                                     // right there. The decoder must notice that the data
                                                     // has run out instead of reading past the end.
                                                     w.u16(200);
                                                 })},
        {"bad boolean", withType(MessageType::UpdateRoom,
                                 [](ByteWriter& w) {
                                     // A boolean byte may be 0 or 1. Accepting 2 would give one
                                     // value several encodings.
                                     w.u8(2);
                                     w.u8(1);
                                 })},
        {"over the packet cap", Bytes(maxPacketBytes + 1, 2)},
    };
    // Fills in the "NaN" row by position. Index 10 counts from zero, so a row added or removed
    // above that one means changing this number too; otherwise another case is overwritten and the
    // placeholder is tested instead. Here the NaN sits in the rotation, while the row after it
    // covers the position.
    table[10].packet = withType(MessageType::SendPose, [&](ByteWriter& w) {
        w.u32(1);
        w.u32(1);
        w.vec3({0, 0, 0});
        w.quat({0, 0, nan, 1});
        w.u16(0);
    });
    for (const Malformed& m : table) EXPECT_FALSE(MessageCodec::decode(m.packet)) << m.name;
}

// Mutations of every valid message never crash or over-read the decoder (the sanitizer build checks the
// reads), and the server takes each mutated packet without falling over and still serves.
TEST(MessageCodec, MutatedPacketsNeverBreakTheDecoderOrTheServer) {
    nettest::ServerRig rig;
    nettest::RawClient honest(rig.net);
    honest.hello("honest");
    honest.send(CreateRoom{"r", 4, true, true});
    rig.settle({&honest});
    // A fixed seed makes each run apply the same edits, so a failure can be repeated.
    std::mt19937 random(1234);
    auto messages = everyMessage();
    int decoded = 0;
    for (int round = 0; round < 4000; ++round) {
        Bytes packet = MessageCodec::encode(messages[random() % messages.size()]);
        // One to four edits per packet. Each one overwrites a byte, cuts the packet to a random
        // length from zero to its present size, or appends a byte.
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 3) {
            case 0: packet[random() % packet.size()] = static_cast<uint8_t>(random()); break;
            case 1: packet.resize(random() % (packet.size() + 1)); break;
            default: packet.push_back(static_cast<uint8_t>(random())); break;
            }
            // Truncation can leave nothing, and the next edit would then compute a remainder by
            // zero. One random byte keeps the size at least 1.
            if (packet.empty()) packet.push_back(static_cast<uint8_t>(random()));
        }
        if (MessageCodec::decode(packet)) ++decoded;
        // Every twentieth round, 200 of the 4000, also sends damaged packets to the live server.
        if (round % 20 == 0) {
            // A fresh hostile client each time, as the bad-traffic cut-off ends each after a few.
            nettest::RawClient hostile(rig.net, 0x7f000002);
            hostile.hello("h");
            for (int i = 0; i < 20; ++i) {
                Bytes p = MessageCodec::encode(messages[random() % messages.size()]);
                // Flips exactly one bit, so the packet stays close to valid and has a better
                // chance of getting past the first checks than random bytes would.
                p[random() % p.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
                hostile.sendBytes(p);
            }
            rig.settle({&hostile});
        }
    }
    // Some damaged packets must still decode. If none did, the loop would be exercising just the
    // earliest rejections.
    EXPECT_GT(decoded, 0);
    honest.clear();
    honest.send(SendCall{1, "ping", CallTarget::All, {}, 0});
    rig.settle({&honest});
    // The honest client is alone in its room, so a call to All comes back to it once. That shows
    // the server still holds the room and still delivers after all the damaged traffic.
    EXPECT_EQ(honest.all<CallDelivered>().size(), 1u);
}

}  // namespace
