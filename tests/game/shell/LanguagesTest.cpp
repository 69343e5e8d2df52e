/*
 * Checks how a stored language number becomes the texts, flag picture and menu state of a small
 * scene, and how a click on a language button travels back to the settings store. Each test builds
 * the scene through LanguageScene, whose pointers are filled in when the world loads or restarts
 * it, so they can be used only after that. Visible labels are expected to change when the language
 * is applied, while labels on an inactive panel pick it up on activation.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/LanguageText.h"
#include "game/shell/Languages.h"
#include "tests/game/shell/ShellWorld.h"

using engine::GameObject;
using shell_test::ShellWorld;

namespace {
struct LanguageScene {
    game::Languages* languages = nullptr;
    engine::Button *pt = nullptr, *en = nullptr, *es = nullptr, *current = nullptr;
    engine::Text* visibleLabel = nullptr;
    engine::Text* hiddenLabel = nullptr;
    GameObject* hiddenPanel = nullptr;
    GameObject* menu = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> flags;

    // The returned function captures this, so the LanguageScene must stay alive and in place for
    // as long as the builder may run. Each run overwrites the pointers and replaces the sprites,
    // so after a restart the tests look at the new scene's objects.
    engine::Engine::SceneBuilder builder() {
        return [this](engine::Scene& scene) {
            flags.clear();
            // Separate sprites of identical size: flagShown() results are compared by pointer, so
            // identity alone tells the flags apart.
            for (int i = 0; i < 3; ++i) flags.push_back(engine::Sprite::create(std::make_shared<engine::Texture>(2, 2)));
            menu = scene.createObject("LanguageMenu");
            pt = scene.createObject("Pt", menu)->addComponent<engine::Button>();
            en = scene.createObject("En", menu)->addComponent<engine::Button>();
            es = scene.createObject("Es", menu)->addComponent<engine::Button>();
            GameObject* flagButton = scene.createObject("Idioma");
            flagButton->addComponent<engine::Image>();
            current = flagButton->addComponent<engine::Button>();
            visibleLabel = label(scene, nullptr);
            hiddenPanel = scene.createObject("Panel");
            // Switched off before its label is created, so the LanguageText below starts out under
            // an inactive parent.
            hiddenPanel->setActive(false);
            hiddenLabel = label(scene, hiddenPanel);
            languages = scene.createObject("GameShell")->addComponent<game::Languages>();
            languages->btnPortugues = pt;
            languages->btnEnglish = en;
            languages->btnSpanish = es;
            languages->btnLanguages = current;
            languages->spriteLanguages = flags;
            languages->canvasLanguages = menu;
            // Scene values of the flags: none set.
        };
    }
    // The placeholder text is none of the three translations, so a label still reading "scene
    // text" shows that no language has been applied to it. A null parent is used for the visible
    // label.
    static engine::Text* label(engine::Scene& scene, GameObject* parent) {
        GameObject* g = scene.createObject("Label", parent);
        auto* text = g->addComponent<engine::Text>();
        text->setText("scene text");
        auto* lt = g->addComponent<game::LanguageText>();
        lt->portugues = "Olá";
        lt->english = "Hello";
        lt->spanish = "Hola";
        return text;
    }
    // Adds the booleans as 0 or 1: a sum of 1 means exactly one language is selected, 0 means
    // none.
    int flagsSet() const { return int(languages->portugues) + int(languages->english) + int(languages->spanish); }
    std::shared_ptr<engine::Sprite> flagShown() const { return current->image()->sprite(); }
};
}  // namespace

TEST(Languages, StoredLanguageIsRestoredAtStart) {
    struct Row {
        const char* what;
        std::optional<int> stored;
        const char* text;       // what the visible label shows
        bool menuHidden;
        std::optional<int> storedAfter;
        int flagPicture;        // index in spriteLanguages, -1 for none
    };
    // The picture index runs opposite to the stored number: 0 shows sprite 2, 1 shows sprite 1, 2
    // shows sprite 0. An absent key ends up stored as 0, while the unknown 7 is kept and leaves
    // label, menu and flag as the scene had them.
    const Row rows[] = {
        {"absent", std::nullopt, "Olá", true, 0, 2},
        {"0", 0, "Olá", true, 0, 2},
        {"1", 1, "Hello", true, 1, 1},
        {"2", 2, "Hola", true, 2, 0},
        {"7", 7, "scene text", false, 7, -1},
    };
    for (const Row& row : rows) {
        ShellWorld w;
        // Must be set before the load, since the language is restored as the scene starts.
        if (row.stored) w.store().setInt("Language", *row.stored);
        LanguageScene s;
        w.load(s.builder());
        w.runFrames(1);
        EXPECT_EQ(s.visibleLabel->text(), row.text) << row.what;
        EXPECT_EQ(!s.menu->activeSelf(), row.menuHidden) << row.what;
        ASSERT_TRUE(w.store().hasKey("Language")) << row.what;
        EXPECT_EQ(w.store().getInt("Language"), *row.storedAfter) << row.what;
        EXPECT_EQ(s.flagsSet(), row.flagPicture < 0 ? 0 : 1) << row.what;
        EXPECT_EQ(s.flagShown(), row.flagPicture < 0 ? nullptr : s.flags[size_t(row.flagPicture)]) << row.what;
    }
}

TEST(Languages, ButtonsSelectStoreAndApplyTheirLanguage) {
    ShellWorld w;
    LanguageScene s;
    w.load(s.builder());
    w.runFrames(1);
    const struct {
        engine::Button* LanguageScene::*button;
        int stored;
        const char* text;
    } rows[] = {{&LanguageScene::en, 1, "Hello"}, {&LanguageScene::es, 2, "Hola"}, {&LanguageScene::pt, 0, "Olá"}};
    // Portuguese comes last because a start with no stored value already selects it; after
    // Spanish, its click has to change something.
    for (auto row : rows) {
        // The start and each earlier click leave the menu hidden, so it is reopened to make the
        // hiding observable.
        s.menu->setActive(true);
        (s.*row.button)->onPointerClick({});
        EXPECT_EQ(s.flagsSet(), 1) << row.text;
        EXPECT_FALSE(s.menu->activeSelf()) << row.text;
        EXPECT_EQ(s.visibleLabel->text(), row.text);
        // Written out at once: a fresh store reads the choice back.
        EXPECT_EQ(engine::SettingsStore(engine::SettingsStore::fileIn(w.dataDir())).getInt("Language", -1), row.stored);
    }
}

TEST(Languages, EnglishChosenOneRunIsAppliedBeforeTheMenusOpenNextRun) {
    ShellWorld w;
    LanguageScene s;
    w.load(s.builder());
    w.runFrames(1);
    s.menu->setActive(true);
    s.en->onPointerClick({});
    // No frame is run after the restart, so the checks below require the language to be in place
    // once the scene has loaded.
    w.restart(s.builder());
    EXPECT_TRUE(s.languages->english);
    EXPECT_EQ(s.visibleLabel->text(), "Hello");
}

TEST(LanguageText, LabelOnAHiddenPanelCatchesUpWhenShown) {
    ShellWorld w;
    LanguageScene s;
    w.load(s.builder());
    w.runFrames(1);
    s.menu->setActive(true);
    s.es->onPointerClick({});
    EXPECT_EQ(s.hiddenLabel->text(), "scene text");
    // Activation alone must refresh the label: no further click or frame comes before the check.
    s.hiddenPanel->setActive(true);
    EXPECT_EQ(s.hiddenLabel->text(), "Hola");
}

// Scene values may set more than one flag: the apply tests Spanish first, a single label Portuguese first.
TEST(Languages, PriorityOrdersWhenSceneValuesSetSeveralFlags) {
    ShellWorld w;
    w.store().setInt("Language", 7);  // keeps the scene's flags
    LanguageScene s;
    w.load(s.builder());
    w.runFrames(1);
    // Setting the flags directly bypasses the buttons, which would leave one flag set.
    s.languages->english = true;
    s.languages->spanish = true;
    s.languages->alterarLinguagem();
    EXPECT_EQ(s.visibleLabel->text(), "Hola");
    s.hiddenPanel->setActive(true);
    EXPECT_EQ(s.hiddenLabel->text(), "Hello");
    s.languages->portugues = true;
    // The panel is already active, so it has to be hidden and shown again for its label to reread
    // the flags. With all three set, Portuguese now wins over the English shown before.
    s.hiddenPanel->setActive(false);
    s.hiddenPanel->setActive(true);
    EXPECT_EQ(s.hiddenLabel->text(), "Olá");
}
