/*
 * Checks that a driver's clothing choices survive through a save file, in both directions: the
 * file sets the selectors' indices at load, and each selector press writes the new index back.
 * Each test builds a fresh TestWorld and lets simulated time run, because loading and dressing
 * happen on a delay rather than at creation. Tests that press a selector of the wardrobe first run
 * past the load, while tests with their own file contents write them before any time runs. Results
 * are read from the selectors' indices, the active state of the clothes, the file and the log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "game/driver/Bermuda.h"
#include "game/driver/Bone.h"
#include "game/driver/Camisetas.h"
#include "game/driver/Mochila.h"
#include "game/driver/Oculos.h"
#include "game/driver/PlayerData.h"
#include "game/driver/Relogio.h"
#include "game/driver/Sapatos.h"
#include "tests/game/driver/ClothesFixture.h"

using namespace engine;
using namespace game;
using clothes_test::itemsOf;
using clothes_test::makeWardrobe;
using clothes_test::TestWorld;
using clothes_test::Wardrobe;

namespace {

// In the order the file lists them, which is not alphabetical; the order test compares by
// position, so moving an entry here breaks it. The spellings are the file's own.
const char* kKeys[] = {"IndexBone", "IndexSapato", "IndexCamiseta", "IndexBermud", "IndexOculos", "IndexMochila",
                       "IndexRelogio"};

// Gives a default Json both when the file cannot be read and when its text does not parse, so a
// caller cannot tell the two apart.
Json fileJson(const PlayerData& d) {
    auto text = Files::readAllText(d.filePath());
    if (!text) return Json();
    auto parsed = json::parse(*text);
    return parsed ? *parsed.value : Json();
}

// Has to return void, since a failing ASSERT_TRUE is a plain return; it ends this helper only, not
// the calling test.
void writeFile(const PlayerData& d, const std::string& text) { ASSERT_TRUE(Files::writeAllText(d.filePath(), text)); }

// The file is named after the object: "Player(Clone)" gives "Player(Clone)_save.txt" in the
// world's data folder.
std::string filePathFor(TestWorld& w, const std::string& name) {
    return (w.dataDir() / (name + "_save.txt")).string();
}

}  // namespace

TEST(PlayerData, AMissingFileIsWrittenWithTheStartingOutfitWhichIsWornAtHalfASecondNotBefore) {
    TestWorld w;
    Wardrobe wr = makeWardrobe(w.scene());
    EXPECT_EQ(wr.data->filePath(), filePathFor(w, "Player(Clone)"));
    // Stops at 0.46875 s; the later 3/64 brings the total to 0.515625 s, so the two checks bracket
    // the half second. By the first stop the file is already written, but no cap is shown yet.
    w.runFor(0.5 - 2.0 / 64);
    EXPECT_TRUE(w.log().contains("Arquivo de salvamento não encontrado para: Player(Clone)"));
    EXPECT_TRUE(Files::exists(wr.data->filePath()));
    EXPECT_FALSE(wr.caps[0]->activeSelf());
    w.runFor(3.0 / 64);
    EXPECT_TRUE(wr.caps[0]->activeSelf());
    // The starting shirt is index 1, while the other six indices start at 0.
    EXPECT_TRUE(wr.camisetas->Camisetass[1]->activeSelf());
    EXPECT_FALSE(wr.camisetas->Camisetass[0]->activeSelf());
    EXPECT_TRUE(w.log().contains("Dados do Player(Clone)Carregado"));
}

TEST(PlayerData, TheFileHoldsTheSevenMembersInOrderPrettyPrinted) {
    TestWorld w;
    Wardrobe wr = makeWardrobe(w.scene());
    w.runFor(0.6);
    auto text = Files::readAllText(wr.data->filePath());
    ASSERT_TRUE(text);
    // An exact match: four-space indent, one member per line and no newline at the end.
    EXPECT_EQ(*text,
              "{\n    \"IndexBone\": 0,\n    \"IndexSapato\": 0,\n    \"IndexCamiseta\": 1,\n    \"IndexBermud\": 0,\n"
              "    \"IndexOculos\": 0,\n    \"IndexMochila\": 0,\n    \"IndexRelogio\": 0\n}");
    Json j = fileJson(*wr.data);
    int i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), kKeys[i]);
    // Catches a file with too few members, which the loop alone would let pass.
    EXPECT_EQ(i, 7);
}

TEST(ClothingSelector, NextAndPreviousWrapAndEachPressSavesTheNewIndex) {
    TestWorld w;
    Wardrobe wr = makeWardrobe(w.scene());
    w.runFor(0.6);
    // From index 0, left wraps to 3 (the empty entry) and then gives 2; right gives 3, wraps to 0
    // and ends on 1.
    struct Step {
        bool next;
        int32_t expected;
    };
    // Four entries: three caps and the empty one.
    for (Step s : {Step{false, 3}, Step{false, 2}, Step{true, 3}, Step{true, 0}, Step{true, 1}}) {
        s.next ? wr.bone->BoneRight() : wr.bone->BoneLeft();
        EXPECT_EQ(wr.bone->Index, s.expected);
        EXPECT_EQ(fileJson(*wr.data)["IndexBone"], s.expected);
        // At index 3 no cap matches, so all three have to be hidden.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(wr.caps[size_t(c)]->activeSelf(), c == s.expected) << s.expected;
    }
    // One press left from 0 lands on 2, so the watches wrap at three entries, not four.
    wr.relogio->Left();
    EXPECT_EQ(fileJson(*wr.data)["IndexRelogio"], 2);
    wr.sapatos->SapatoRight();
    EXPECT_TRUE(wr.left[1]->activeSelf());
    EXPECT_TRUE(wr.right[1]->activeSelf());
    EXPECT_FALSE(wr.left[0]->activeSelf());
    EXPECT_EQ(fileJson(*wr.data)["IndexSapato"], 1);
}

TEST(ClothingSelector, IndicesAtTheLimitsAndOutOfRange) {
    TestWorld w;
    Wardrobe wr = makeWardrobe(w.scene());
    w.runFor(0.6);
    // Adding one here would overflow a signed integer, so next has to wrap without computing it;
    // the same goes for previous at INT32_MIN, which lands on the last entry, 3.
    wr.bone->Index = INT32_MAX;
    wr.bone->BoneRight();
    EXPECT_EQ(wr.bone->Index, 0);
    wr.bone->Index = INT32_MIN;
    wr.bone->BoneLeft();
    EXPECT_EQ(wr.bone->Index, 3);
    // Previous does not pull an index past the end back into range: 10 becomes 9, which is still
    // outside the four entries, so it is logged and no cap is shown.
    wr.bone->Index = 10;
    wr.bone->BoneLeft();
    EXPECT_EQ(wr.bone->Index, 9) << "previous counts down";
    EXPECT_TRUE(w.log().contains("Índice de roda fora dos limites: 9"));
    for (GameObject* c : wr.caps) EXPECT_FALSE(c->activeSelf());
}

TEST(ClothingSelector, AShortRightShoeListReadsAsEmpty) {
    TestWorld w;
    // The second argument leaves one right shoe against two left ones. Index 1 then shows a left
    // shoe alone, and the next press wraps to 0, where both have an entry.
    Wardrobe wr = makeWardrobe(w.scene(), 1);
    w.runFor(0.6);
    wr.sapatos->SapatoRight();
    EXPECT_TRUE(wr.left[1]->activeSelf());
    EXPECT_FALSE(wr.right[0]->activeSelf());
    wr.sapatos->SapatoRight();
    EXPECT_TRUE(wr.left[0]->activeSelf());
    EXPECT_TRUE(wr.right[0]->activeSelf());
}

TEST(ClothingSelector, WithoutPlayerDataAPressLogsThatNothingIsSaved) {
    TestWorld w;
    GameObject* g = w.scene().createObject("Solto");
    auto* bone = g->addComponent<Bone>();
    bone->Bones = itemsOf(w.scene(), g, "Bone", 2, false);
    bone->BoneRight();
    // The index still moves; only the saving is given up.
    EXPECT_EQ(bone->Index, 1);
    EXPECT_TRUE(w.log().contains("Falha ao salvar: script Data não encontrado."));
}

TEST(PlayerData, ReadingTheFile) {
    struct Case {
        const char* name;
        const char* text;
        int32_t bone, camiseta;  // expected after the load
        const char* logged;
    };
    // Without a usable value a selector keeps its starting index, 0 for the cap and 1 for the
    // shirt. A wrong type spoils only its own member, so the shirt in that row is still read as 2.
    // 4294967296 is 2^32, which would be 0 if cut to 32 bits, the same as the starting index, so
    // only the logged text tells refusal from truncation.
    for (Case c : {Case{"only the cap", "{\"IndexBone\": 2}", 2, 1, "Carregado"},
                   Case{"corrupt", "{\"IndexBone\": 2,", 0, 1, "Erro ao carregar os dados: "},
                   Case{"wrong type", "{\"IndexBone\": \"2\", \"IndexCamiseta\": 2}", 0, 2, "is not a 32-bit integer"},
                   Case{"beyond 32 bits", "{\"IndexBone\": 4294967296, \"IndexCamiseta\": 0}", 0, 0,
                        "is not a 32-bit integer"}}) {
        TestWorld w;
        Wardrobe wr = makeWardrobe(w.scene());
        // Written before any time runs, so the load finds this text instead of creating a file of
        // its own.
        writeFile(*wr.data, c.text);
        w.runFor(0.35);
        EXPECT_EQ(wr.bone->Index, c.bone) << c.name;
        EXPECT_EQ(wr.camisetas->Index, c.camiseta) << c.name;
        EXPECT_EQ(wr.data->IndexSapato, 0) << c.name;
        EXPECT_TRUE(w.log().contains(c.logged)) << c.name;
    }
}

TEST(PlayerData, AnIndexReadAtTheLimitThenNextGivesZero) {
    TestWorld w;
    Wardrobe wr = makeWardrobe(w.scene());
    writeFile(*wr.data, "{\"IndexBone\": 2147483647}");
    w.runFor(0.35);
    // 2147483647 still fits in 32 bits, so it is accepted and kept as it is, with only a log entry
    // for being out of range. The press that follows proves something only if it starts from this
    // limit.
    ASSERT_EQ(wr.bone->Index, INT32_MAX);
    EXPECT_TRUE(w.log().contains("Índice de roda fora dos limites: 2147483647"));
    wr.bone->BoneRight();
    EXPECT_EQ(wr.bone->Index, 0);
}
