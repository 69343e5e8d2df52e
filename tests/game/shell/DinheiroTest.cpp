#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/LatestFileWriter.h"
#include "engine/ui/Text.h"
#include "game/shell/Dinheiro.h"
#include "tests/game/shell/ShellWorld.h"

using shell_test::ShellWorld;

namespace {
// The key text the fixture "fixtures/config_1234_5.dat" was made with, and its IV:
//   KEY=$(printf '0123456789ABCDEFGHIJKLMN        ' | od -An -tx1 | tr -d ' \n')
//   (printf '0123456789abcdef'; printf '%s' '{"dinheiro":1234.5}' |
//     openssl enc -aes-256-cbc -K $KEY -iv 30313233343536373839616263646566) | base64 -w0
const std::string testKey = "0123456789ABCDEFGHIJKLMN";
const std::string fixedIv = "0123456789abcdef";

struct Money {
    game::Dinheiro* dinheiro = nullptr;
    engine::Text* label1 = nullptr;
    engine::Text* label2 = nullptr;
};

engine::Engine::SceneBuilder moneyScene(Money& m, std::string key = testKey) {
    return [&m, key](engine::Scene& scene) {
        auto* shell = scene.createObject("Shell");
        m.label1 = scene.createObject("Money1")->addComponent<engine::Text>();
        m.label2 = scene.createObject("Money2")->addComponent<engine::Text>();
        m.dinheiro = shell->addComponent<game::Dinheiro>();
        m.dinheiro->chave = key;
        m.dinheiro->dinheiroTXT = {m.label1, m.label2};
    };
}

// What is on disk now, without waiting for the file writer.
std::string fileTextNow(ShellWorld& w) { return engine::Files::readAllText(w.file("config.dat")).valueOr(""); }

// What is on disk once the file writer has written everything handed to it.
std::string fileText(ShellWorld& w) {
    if (auto* writer = w.engine().service<engine::LatestFileWriter>()) writer->flush();
    return fileTextNow(w);
}

// The balance a file holds, read without starting a scene (which would wait for the writer); nothing when the
// file does not decode.
std::optional<float> balanceIn(const std::string& text) {
    game::Dinheiro reader;
    reader.chave = testKey;
    auto plain = reader.Decrypt(text);
    if (!plain) return std::nullopt;
    auto parsed = engine::json::parse(*plain);
    if (!parsed || !parsed.value->is_object() || !parsed.value->contains("dinheiro")) return std::nullopt;
    return (*parsed.value)["dinheiro"].get<float>();
}

// Starts the scene over whatever "config.dat" now holds and says what balance it loaded.
float loadedBalance(ShellWorld& w, Money& m) {
    w.restart(moneyScene(m));
    w.runFrames(1);
    return m.dinheiro->dinheiro;
}

void saveBalance(ShellWorld& w, Money& m, float value) {
    w.restart(moneyScene(m));
    w.runFrames(1);
    m.dinheiro->dinheiro = value;
    m.dinheiro->Save();
}
}  // namespace

TEST(Dinheiro, FirstStartShowsTheStartingBalanceAndWritesOneBase64Line) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    EXPECT_EQ(m.dinheiro->dinheiro, 100000.0f);
    EXPECT_EQ(m.label1->text(), "R$ 100.000,00");
    EXPECT_EQ(m.label2->text(), "R$ 100.000,00");
    const std::string text = fileText(w);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    auto bytes = engine::Base64::decode(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((bytes->size() - 16) % 16, 0u);
    EXPECT_GE(bytes->size(), 32u);
    EXPECT_FALSE(w.log().contains("Arquivo alterado ou corrompido."));
}

TEST(Dinheiro, StoredBalanceIsCappedOnlyWhenLoaded) {
    struct Row {
        float stored, loaded;
    };
    for (Row row : {Row{9999999, 9999999}, Row{10000000, 0}, Row{0, 0}, Row{1234.5f, 1234.5f}, Row{0.1f, 0.1f}}) {
        ShellWorld w;
        Money m;
        saveBalance(w, m, row.stored);
        EXPECT_EQ(loadedBalance(w, m), row.loaded) << row.stored;
        EXPECT_FALSE(w.log().contains("Arquivo alterado ou corrompido.")) << row.stored;
    }
}

TEST(Dinheiro, AdditionsGoPastTheCapDuringARunAndLoadAsZeroNextStart) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    m.dinheiro->adicionarDinheiro(9999999);
    EXPECT_EQ(m.dinheiro->dinheiro, 10099999.0f);
    EXPECT_EQ(m.label1->text(), "R$ 10.099.999,00");
    EXPECT_EQ(loadedBalance(w, m), 0.0f);
}

TEST(Dinheiro, SubtractionFloorsAtZeroAndNonFiniteAmountsAreIgnored) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    m.dinheiro->dinheiro = 300;
    m.dinheiro->diminuirDinheiro(500);
    EXPECT_EQ(m.dinheiro->dinheiro, 0.0f);
    EXPECT_EQ(m.label1->text(), "R$ 0,00");
    m.dinheiro->adicionarDinheiro(250.75f);
    EXPECT_EQ(m.label2->text(), "R$ 250,75");
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        m.dinheiro->adicionarDinheiro(bad);
        m.dinheiro->diminuirDinheiro(bad);
    }
    EXPECT_EQ(m.dinheiro->dinheiro, 250.75f);
    EXPECT_EQ(loadedBalance(w, m), 250.75f);
}

TEST(Dinheiro, AnAdditionThatWouldOverflowIsRefusedAndTheBalanceStays) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    const float max = std::numeric_limits<float>::max();
    m.dinheiro->adicionarDinheiro(max);
    ASSERT_EQ(m.dinheiro->dinheiro, max);  // 100000 is lost in the rounding, but the sum is finite
    const std::string label = m.label1->text();
    m.dinheiro->adicionarDinheiro(max);
    EXPECT_EQ(m.dinheiro->dinheiro, max);
    EXPECT_EQ(m.label1->text(), label);
    EXPECT_TRUE(w.log().contains("Dinheiro.adicionarDinheiro: valor inválido ignorado"));
    // What was saved is the finite balance: above the cap, so it loads as 0, not as a damaged file.
    EXPECT_EQ(loadedBalance(w, m), 0.0f);
    EXPECT_FALSE(w.log().contains("Arquivo alterado ou corrompido."));
}

TEST(Dinheiro, DamagedFilesLoadTheStartingBalanceWithAWarningAndAreRewritten) {
    // A valid file for the test key, to damage in several ways.
    // Written with a fixed IV so the damaged copy below is the same on every run.
    std::string good;
    {
        ShellWorld w;
        Money m;
        w.restart(moneyScene(m));
        w.runFrames(1);
        m.dinheiro->setIvSource([] { return engine::toBytes(fixedIv); });
        m.dinheiro->dinheiro = 777;
        m.dinheiro->Save();
        good = fileText(w);
    }
    // One character of the last cipher block changed: that block no longer decrypts to valid padding.
    std::string flipped = good;
    const size_t at = good.size() - 6;
    flipped[at] = flipped[at] == 'A' ? 'B' : 'A';
    game::Dinheiro otherKey;
    otherKey.chave = "ZZZZZZZZZZZZZZZZZZZZZZZZ";
    game::Dinheiro sameKey;
    sameKey.chave = testKey;
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"one character changed", flipped},
        {"not Base64", "this is not base64!"},
        {"fewer than 16 bytes", engine::Base64::encode(engine::toBytes("short"))},
        {"IV only", engine::Base64::encode(engine::toBytes(fixedIv))},
        {"empty file", ""},
        {"another key", otherKey.Encrypt("{\"dinheiro\":5}")},
        {"not JSON", sameKey.Encrypt("dinheiro=5")},
        {"JSON but no record", sameKey.Encrypt("null")},
        {"plain JSON", "{\"dinheiro\":5}"},
    };
    for (const auto& row : rows) {
        ShellWorld w;
        Money m;
        ASSERT_TRUE(engine::Files::writeAllText(w.file("config.dat"), row.text)) << row.what;
        EXPECT_EQ(loadedBalance(w, m), 100000.0f) << row.what;
        EXPECT_EQ(w.log().count("Arquivo alterado ou corrompido."), 1) << row.what;
        EXPECT_EQ(m.label1->text(), "R$ 100.000,00") << row.what;
        // The refresh after the load wrote a sound file again.
        w.log().clear();
        EXPECT_EQ(loadedBalance(w, m), 100000.0f) << row.what;
        EXPECT_FALSE(w.log().contains("Arquivo alterado ou corrompido.")) << row.what;
    }
}

TEST(Dinheiro, SavesOfTheSameBalanceDifferAndBothLoad) {
    ShellWorld w;
    Money m;
    saveBalance(w, m, 4321);
    const std::string first = fileText(w);
    m.dinheiro->Save();
    const std::string second = fileText(w);
    EXPECT_NE(first, second);
    EXPECT_EQ(loadedBalance(w, m), 4321.0f);
    ASSERT_TRUE(engine::Files::writeAllText(w.file("config.dat"), first));
    EXPECT_EQ(loadedBalance(w, m), 4321.0f);
}

TEST(Dinheiro, KnownAnswerFileMadeWithOpenssl) {
    const auto fixture = testing_support::sourceDir() / "tests/game/shell/fixtures/config_1234_5.dat";
    const std::string expected = engine::Files::readAllText(fixture).valueOr("");
    ASSERT_FALSE(expected.empty()) << fixture;

    ShellWorld w;
    Money m;
    ASSERT_TRUE(engine::Files::writeAllText(w.file("config.dat"), expected));
    EXPECT_EQ(loadedBalance(w, m), 1234.5f);

    m.dinheiro->setIvSource([] { return engine::toBytes(fixedIv); });
    m.dinheiro->Save();
    EXPECT_EQ(fileText(w), expected);
}

TEST(Dinheiro, KeyTextThatDoesNotFitIsRefusedWithoutTouchingTheFile) {
    ShellWorld w;
    Money m;
    ASSERT_TRUE(engine::Files::writeAllText(w.file("config.dat"), "untouched"));
    w.load(moneyScene(m, std::string(33, 'k')));
    w.runFrames(1);
    EXPECT_EQ(m.dinheiro->dinheiro, 100000.0f);
    EXPECT_EQ(fileText(w), "untouched");
    EXPECT_TRUE(w.log().contains("must fit 32 bytes"));
}

TEST(Dinheiro, DevelopmentKeyAddsAndStaysQuietWhileTyping) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    w.engine().input().setTextFieldFocused(true);
    w.engine().input().setKey(engine::Key::P, true);
    w.runFrames(1);
    EXPECT_EQ(m.dinheiro->dinheiro, 100000.0f);
    w.engine().input().setKey(engine::Key::P, false);
    w.engine().input().setTextFieldFocused(false);
    w.runFrames(1);
    w.engine().input().setKey(engine::Key::P, true);
    w.runFrames(1);
    EXPECT_EQ(m.dinheiro->dinheiro, 105670.0f);
    EXPECT_EQ(m.label1->text(), "R$ 105.670,00");
}

// Refuelling lowers the balance every frame: each change is handed to the writer, the newest replaces one not
// yet written, and what is on disk in the end is the last balance.
TEST(Dinheiro, ManyQuickChangesLeaveTheLastBalanceOnDisk) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    fileText(w);  // the start's save is on disk
    for (int i = 0; i < 300; ++i) {
        m.dinheiro->diminuirDinheiro(1.5f);
        if (i % 50 == 0) {
            // Whatever the writer has got to, the file is one whole record of some balance.
            auto seen = balanceIn(fileTextNow(w));
            ASSERT_TRUE(seen) << i;
            EXPECT_GE(*seen, m.dinheiro->dinheiro) << i;
        }
    }
    EXPECT_EQ(m.dinheiro->dinheiro, 99550.0f);
    EXPECT_EQ(balanceIn(fileText(w)), std::optional<float>(99550.0f));
}

TEST(Dinheiro, QuitAndPauseWaitForTheLastSave) {
    for (bool quit : {true, false}) {
        ShellWorld w;
        Money m;
        w.load(moneyScene(m));
        w.runFrames(1);
        for (int i = 0; i < 50; ++i) m.dinheiro->adicionarDinheiro(10);
        if (quit)
            w.engine().notifyApplicationQuit();
        else
            w.engine().notifyApplicationPause(true);
        // Read at once: the hook returned only once the last balance was on disk.
        EXPECT_EQ(balanceIn(fileTextNow(w)), std::optional<float>(100500.0f)) << (quit ? "quit" : "pause");
    }
}

TEST(Dinheiro, AFailedWriteIsLoggedAndALaterSaveSucceeds) {
    ShellWorld w;
    Money m;
    w.load(moneyScene(m));
    w.runFrames(1);
    fileText(w);
    // A folder where the file should be: the rename over it fails.
    ASSERT_TRUE(engine::Files::deleteFile(w.file("config.dat")));
    ASSERT_TRUE(engine::Files::createFolders(w.file("config.dat") / "blocked"));
    w.log().clear();
    m.dinheiro->adicionarDinheiro(100);
    fileText(w);
    EXPECT_TRUE(w.log().contains("Erro ao salvar os dados: "));
    EXPECT_TRUE(engine::Files::isFolder(w.file("config.dat")));

    ASSERT_TRUE(engine::Files::deleteRecursive(w.file("config.dat")));
    m.dinheiro->adicionarDinheiro(100);
    EXPECT_EQ(balanceIn(fileText(w)), std::optional<float>(100200.0f));
    EXPECT_EQ(loadedBalance(w, m), 100200.0f);
}
