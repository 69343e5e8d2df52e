/*
 * Checks the encryption, Base64 and GUID helpers against fixed answers and malformed input. The
 * cipher tests share one key and initialisation vector, decoded from hex text when the program
 * starts. Failures are expected as results that test false, and for the cipher with a message, so
 * bad input never needs a try block.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/Base64.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Guid.h"

using namespace engine;

namespace {

// Reads two digits at a time, so "6bc1" gives 107 and 193. A lone digit at the end is dropped.
Bytes hex(std::string_view h) {
    Bytes out;
    for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(uint8_t(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

const Bytes nistKey = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes nistIv = hex("000102030405060708090a0b0c0d0e0f");

}  // namespace

TEST(Cipher, KnownAnswerWithFixedIv) {
    // Two blocks of the standard CBC-AES256 example; PKCS#7 adds a whole block of padding after them.
    Cipher cipher(nistKey);
    auto plain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    auto enc = cipher.encrypt(plain, nistIv);
    ASSERT_TRUE(enc) << enc.error();
    // The 32 bytes of text are already whole blocks, so padding adds 16 more. The published answer
    // covers the first 32, which is why the comparison stops there.
    ASSERT_EQ(enc->size(), 48u);
    EXPECT_EQ(Bytes(enc->begin(), enc->begin() + 32),
              hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"));
    auto dec = cipher.decrypt(*enc, nistIv);
    ASSERT_TRUE(dec) << dec.error();
    EXPECT_EQ(*dec, plain);
}

TEST(Cipher, FailuresAreReportedNotThrown) {
    Cipher cipher(nistKey);
    auto good = *cipher.encrypt(toBytes("{\"dinheiro\":100000.0}"), nistIv);
    Bytes badPadding = good;
    // The text has 21 bytes and encrypts to 32, so this is index 15, the end of the first block.
    // In CBC a changed ciphertext byte changes the same byte of the next decrypted block, here
    // index 31: the padding length 11 becomes 244, more than a block can hold.
    badPadding[badPadding.size() - 17] ^= 0xFF;  // flips the last plaintext byte, the padding length
    struct Case {
        const char* what;
        Bytes key, iv, data;
    } cases[] = {
        {"bad padding", nistKey, nistIv, badPadding},
        {"not whole blocks", nistKey, nistIv, Bytes(good.begin(), good.end() - 1)},
        {"empty", nistKey, nistIv, {}},
        {"short iv", nistKey, Bytes(15, 0), good},
        {"short key", Bytes(24, 1), nistIv, good},
    };
    for (const auto& c : cases) {
        auto r = Cipher(c.key).decrypt(c.data, c.iv);
        EXPECT_FALSE(r) << c.what;
        EXPECT_FALSE(r.error().empty()) << c.what;
    }
    EXPECT_FALSE(Cipher(Bytes(31, 0)).encrypt(toBytes("x"), nistIv));
}

TEST(Cipher, FreshIvEachTimeUnlessFixed) {
    Cipher cipher(nistKey);
    auto a = cipher.newIv(), b = cipher.newIv();
    EXPECT_EQ(a.size(), Cipher::ivSize);
    EXPECT_NE(a, b);
    cipher.setIvSource([] { return Bytes(16, 7); });
    EXPECT_EQ(cipher.newIv(), Bytes(16, 7));
    // An empty source brings the random vectors back.
    cipher.setIvSource({});
    EXPECT_NE(cipher.newIv(), Bytes(16, 7));
}

TEST(Base64, EncodesStandardForm) {
    const std::pair<const char*, const char*> rows[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (auto [plain, text] : rows) {
        EXPECT_EQ(Base64::encode(toBytes(plain)), text);
        auto back = Base64::decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(toText(*back), plain);
    }
}

TEST(Base64, DecodingIsStrict) {
    // "Zh==" and "Zm9=" have the right length and alphabet, but the unused low bits of their last
    // digit are not zero. Accepting them would let several texts decode to the same bytes.
    for (const char* bad : {"Zg=", "Zg", "Zm9v\n", "Zm 9v", "Zm-v", "Zm_v", "Z===", "====", "Zg==Zg==", "Zh==",
                            "Zm9=", "=Zm9", "Zm=v"})
        EXPECT_FALSE(Base64::decode(bad)) << bad;
}

TEST(Guid, RandomVersionFourLowerCase) {
    std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto g = Guid::newGuid();
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    // The set drops duplicates, so 50 entries mean that no value came twice.
    EXPECT_EQ(seen.size(), 50u);
}
