// The built-in templates and pictures come from the content folder the build makes, read once per run.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Image.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HudMenu.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

namespace fs = std::filesystem;

namespace {
// A copy of the build's content folder that a test may break.
struct ContentCopy {
    // Must stay declared before root, which is initialised from it.
    testing_support::TempDir dir;
    fs::path root = dir / "content";
    // The recursive option is needed because the models, pictures and sounds lie in subfolders,
    // which a plain copy would leave out.
    ContentCopy() { fs::copy(testing_support::contentDir(), root, fs::copy_options::recursive); }
};
}  // namespace

TEST(BuiltInContent, TemplatesAndPicturesAreTheContentFolderFiles) {
    game_test::Game g;
    g.launch();
    auto* mod = g.one<game::ModSystem>();
    auto* reboques = g.one<game::LoadReboque>();
    // The sizes are asserted, not just expected, because the checks below index entries 0 to 2
    // directly.
    ASSERT_EQ(mod->listVehicles.size(), 3u);
    ASSERT_EQ(reboques->listReboques.size(), 3u);
    // The order matters as well as the names: each template is compared with the entry at the same
    // index.
    const char* trucks[] = {"CaminhaoPadrao", "CaminhaoBau", "CaminhaoTrucado"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mod->listVehicles[i]->name(), trucks[i]);
        EXPECT_TRUE(mod->listVehicles[i]->find("Cabine")) << trucks[i];
    }
    EXPECT_EQ(reboques->listReboques[0]->name(), "CarretaPadrao");
    EXPECT_TRUE(reboques->listReboques[0]->find("AttachmentPoint"));
    EXPECT_EQ(reboques->listReboques[1]->name(), "CarretaBau");
    EXPECT_TRUE(reboques->listReboques[1]->find("AttachmentPoint"));
    EXPECT_EQ(reboques->listReboques[2]->name(), "BitremPadrao");
    // This trailer's attachment point hangs under its part Reboque1, so it is looked up by path
    // and not directly on the template.
    EXPECT_TRUE(reboques->listReboques[2]->findPath("Reboque1/AttachmentPoint"));
    for (auto& trailer : reboques->listReboques) {
        auto* dados = trailer->getComponent<game::DadosTrailer>();
        ASSERT_TRUE(dados) << trailer->name();
        EXPECT_TRUE(dados->imgTrailer) << trailer->name();
        EXPECT_GT(dados->precoCarga, 0) << trailer->name();
    }
    auto* flag = g.object("CanvasMenu/LanguageMenu/BtnEnglish/Bandeira").getComponent<engine::Image>();
    ASSERT_TRUE(flag->sprite());
    // The sprite carries the picture's file name without its extension, which shows that the flag
    // came from the right file.
    EXPECT_EQ(flag->sprite()->name(), "flag_en");
    EXPECT_FALSE(g.world.log().contains("content folder incomplete"));
}

TEST(BuiltInContent, AMissingModelIsLoggedAndTheGameStartsWithoutItsTemplate) {
    ContentCopy content;
    // Removed before launch, since the folder is read during it.
    fs::remove(content.root / "models/CaminhaoPadrao.fbx");
    game_test::Game g;
    g.launch(content.root);
    EXPECT_TRUE(g.world.log().contains("content folder incomplete, run the build again: models/CaminhaoPadrao.fbx"));
    // One missing file gives exactly one line, so the gap causes no further complaints about other
    // content.
    EXPECT_EQ(g.world.log().count("content folder incomplete"), 1);
    auto* mod = g.one<game::ModSystem>();
    // The list closes up instead of keeping an empty slot: two entries remain and CaminhaoBau
    // moves from index 1 to 0. An index therefore does not stand for a fixed truck.
    ASSERT_EQ(mod->listVehicles.size(), 2u);
    EXPECT_EQ(mod->listVehicles[0]->name(), "CaminhaoBau");
    EXPECT_EQ(g.one<game::LoadReboque>()->listReboques.size(), 3u);
    // Runs past the opening seconds to show that the start sequence still reaches the menu with a
    // template missing.
    g.world.runFor(10.5);
    EXPECT_TRUE(g.one<game::HudMenu>()->canvasMenu->activeSelf());
}

TEST(BuiltInContent, ABrokenPictureIsLoggedAndItsImageStaysEmpty) {
    ContentCopy content;
    // Opening the stream empties the real picture, and the temporary closes at the end of the
    // statement, so the bad bytes are on disk before launch reads them.
    std::ofstream(content.root / "pictures/flag_en.png") << "not a picture";
    game_test::Game g;
    g.launch(content.root);
    EXPECT_TRUE(g.world.log().contains("content folder incomplete, run the build again: pictures/flag_en.png"));
    EXPECT_FALSE(g.object("CanvasMenu/LanguageMenu/BtnEnglish/Bandeira").getComponent<engine::Image>()->sprite());
    // The other language's flag is a separate picture and must load in spite of the broken one.
    EXPECT_TRUE(g.object("CanvasMenu/LanguageMenu/BtnEspañol/Bandeira").getComponent<engine::Image>()->sprite());
}

TEST(BuiltInContent, ASceneReloadBuildsFromMemoryWithoutTheFiles) {
    ContentCopy content;
    game_test::Game g;
    g.launch(content.root);
    // With the whole folder gone after the first launch, anything the rebuilt scene shows can only
    // come from what the engine kept in memory.
    fs::remove_all(content.root);
    g.world.load(game::buildGameScene);
    auto* mod = g.one<game::ModSystem>();
    ASSERT_EQ(mod->listVehicles.size(), 3u);
    EXPECT_EQ(mod->listVehicles[0]->name(), "CaminhaoPadrao");
    EXPECT_EQ(g.one<game::LoadReboque>()->listReboques.size(), 3u);
    EXPECT_TRUE(g.object("CanvasMenu/LanguageMenu/BtnEnglish/Bandeira").getComponent<engine::Image>()->sprite());
    // A second launch of the same engine keeps what it read.
    g.launch(content.root);
    // A launch that went back to the disk would find no folder, so it would lose the templates and
    // log the incomplete content checked for next.
    EXPECT_EQ(g.one<game::ModSystem>()->listVehicles.size(), 3u);
    EXPECT_FALSE(g.world.log().contains("content folder incomplete"));
}

TEST(BuiltInContent, AMissingSoundIsLoggedAndTheTruckPresetGoesWithoutThatClip) {
    ContentCopy content;
    fs::remove(content.root / "sounds/Horn.wav");
    // The second way to fail: the file exists but cannot be decoded. It must give the same log
    // line as the absent horn and likewise leave its clip empty.
    std::ofstream(content.root / "sounds/EngineFan.wav") << "not a sound";
    game_test::Game g;
    g.launch(content.root);
    EXPECT_TRUE(g.world.log().contains("content folder incomplete, run the build again: sounds/Horn.wav"));
    EXPECT_TRUE(g.world.log().contains("content folder incomplete, run the build again: sounds/EngineFan.wav"));
    const auto& sound = g.one<game::SelecaoCarro>()->vehicleType.sound;
    EXPECT_FALSE(sound.horn.firstClip());
    EXPECT_FALSE(sound.engineFan.firstClip());
    // A clip whose file is intact must survive the two failures beside it. Asserted because the
    // next line reads through the pointer.
    ASSERT_TRUE(sound.engineRunning.firstClip());
    EXPECT_EQ(sound.engineRunning.firstClip()->name(), "SemiTruck");
}
