/*
 * Checks a JSON layer whose objects keep members in the order they were added and whose parsing
 * and reading report failure by return value. A tree goes through json::write to text and back
 * through json::parse, which gives either a value or an error text. json::read then copies one
 * named member into a variable and leaves the variable alone if the member is missing or of the
 * wrong type, so defaults set beforehand survive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/platform/Json.h"

using namespace engine;

TEST(Json, KeepsDeclarationOrderCompactAndPretty) {
    Json j;
    j["zeta"] = 1;
    j["alpha"] = "a";
    // Widened to double, 0.1f would print as 0.10000000149011612; json::number has to yield the
    // short form that the texts below expect.
    j["mid"] = json::number(0.1f);
    EXPECT_EQ(json::write(j), "{\"zeta\":1,\"alpha\":\"a\",\"mid\":0.1}");
    EXPECT_EQ(json::write(j, true), "{\n    \"zeta\": 1,\n    \"alpha\": \"a\",\n    \"mid\": 0.1\n}");
}

TEST(Json, FloatsReadBackToTheSameSinglePrecisionValue) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::uniform_int_distribution<uint32_t> bits;
    std::vector<float> values{0.1f, 100000.0f, 9999999.0f, 1e-7f, 3.4028235e38f, -0.0f, 1.0f / 3.0f};
    // Random bit patterns reach all exponents, subnormals included, which values drawn evenly from
    // an interval would hardly do. Infinities and NaN are dropped because JSON has no notation for
    // them.
    while (values.size() < 2000) {
        uint32_t b = bits(gen);
        float f;
        std::memcpy(&f, &b, 4);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        Json j = {{"v", json::number(f)}};
        auto back = json::parse(json::write(j));
        ASSERT_TRUE(back);
        float r = 12345;
        ASSERT_TRUE(json::read(*back.value, "v", r));
        // Bits are compared because -0.0f equals 0.0f as a value, which would hide a lost sign.
        EXPECT_EQ(std::memcmp(&r, &f, 4), 0) << json::write(j);
    }
    EXPECT_TRUE(json::number(std::numeric_limits<float>::infinity()).is_null());
}

TEST(Json, ReadingKeepsMembersTheTextLacks) {
    struct Record {
        float fuel = 50;
        int rims = 2;
        bool comprado = false;
        std::string skin = "default";
    } r;
    // fuel is missing, skin is a number where a string is wanted, and extra has no field to go to.
    auto parsed = json::parse(R"({"rims": 7, "skin": 5, "comprado": true, "extra": [1]})");
    ASSERT_TRUE(parsed);
    const Json& j = *parsed.value;
    EXPECT_FALSE(json::read(j, "fuel", r.fuel));
    EXPECT_TRUE(json::read(j, "rims", r.rims));
    EXPECT_FALSE(json::read(j, "skin", r.skin)) << "a member of the wrong type is skipped";
    EXPECT_TRUE(json::read(j, "comprado", r.comprado));
    EXPECT_EQ(r.fuel, 50);
    EXPECT_EQ(r.rims, 7);
    EXPECT_EQ(r.skin, "default");
    EXPECT_TRUE(r.comprado);
    int i = 3;
    // 1.5 is not cut down to 1: a number with a fraction does not read into an int, and i keeps
    // its 3.
    EXPECT_FALSE(json::read(Json::parse("{\"n\": 1.5}"), "n", i));
    EXPECT_FALSE(json::read(Json::parse("[1]"), "n", i)) << "not an object";
    EXPECT_EQ(i, 3);
}

TEST(Json, BadTextAndBadUtf8NeverThrow) {
    // The byte FF cannot occur in UTF-8, so the last text fails for its encoding although its
    // structure is complete.
    for (const char* bad : {"", "{", "{\"a\":}", "nul", "{\"a\":\"\xff\"}"}) {
        auto r = json::parse(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.error.empty());
    }
    // Writing repairs where parsing refuses: FF leaves as EF BF BD, the UTF-8 form of U+FFFD.
    Json j = {{"name", std::string("Caminh\xff")}};
    std::string text;
    EXPECT_NO_THROW(text = json::write(j));
    EXPECT_EQ(text, "{\"name\":\"Caminh\xEF\xBF\xBD\"}");
    // The one rule of Utf8::sanitize: each bad byte of a cut-short sequence becomes a mark of its own, in
    // keys and nested strings too.
    Json nested = {{std::string("k\xE2\x82"), Json::array({std::string("v\xE2\x82")})}};
    // E2 82 opens a three-byte character whose last byte is lacking, so two marks take its place.
    EXPECT_EQ(json::write(nested), "{\"k\xEF\xBF\xBD\xEF\xBF\xBD\":[\"v\xEF\xBF\xBD\xEF\xBF\xBD\"]}");
}

// Members are found through an index, but the file keeps the order they were written in.
TEST(Json, ObjectsKeepMemberOrderThroughParseEditAndWrite) {
    // alpha and Alpha differ in case alone and have to stay separate members.
    const std::string text = "{\"zeta\":1,\"alpha\":{\"y\":2,\"b\":3},\"mid\":\"m\",\"Alpha\":4}";
    auto parsed = json::parse(text);
    ASSERT_TRUE(parsed) << parsed.error;
    Json j = *parsed.value;
    EXPECT_EQ(json::write(j), text);
    EXPECT_EQ(j["alpha"]["b"], 3);
    EXPECT_EQ(j.at("Alpha"), 4);
    EXPECT_TRUE(j.contains("mid"));
    EXPECT_FALSE(j.contains("MID"));

    j["new"] = true;
    j["zeta"] = 9;  // replacing keeps the place
    // alpha is second of five, so the members after it move up one place and lookups by name must
    // still find them.
    j.erase("alpha");
    EXPECT_EQ(json::write(j), "{\"zeta\":9,\"mid\":\"m\",\"Alpha\":4,\"new\":true}");
    EXPECT_EQ(j["new"], true) << "the index follows an erase";
    EXPECT_EQ(j.size(), 4u);

    // The copy has to be independent, both in its values and in how it finds its members.
    Json copy = j;
    copy["mid"] = "changed";
    EXPECT_EQ(j["mid"], "m");
    EXPECT_EQ(copy.find("Alpha").value(), 4);
    EXPECT_NE(copy, j);

    // A repeated key keeps its first place and its last value, as the reader always did.
    auto repeated = json::parse("{\"a\":1,\"b\":2,\"a\":3}");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(json::write(*repeated.value), "{\"a\":3,\"b\":2}");
}
