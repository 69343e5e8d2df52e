// The mods in the whole game scene, driven the way a player would: pick an archive in the import menu, start
// again, press the dealership button and a card; import and press a map; play a song; download an archive.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScriptedFilePicker.h"
#include "engine/platform/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/MeshCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/DownloadURL.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModMapSystem.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/common/SoundFiles.h"
#include "tests/common/LoopbackServer.h"
#include "tests/game/mods/ModsFixture.h"

using namespace mods_test;

namespace {

// The whole game scene over one data folder with a created profile; each launch is a new start of the game.
struct Game {
    // The temporary data folder belongs to this world, so files imported in one launch are still
    // there in the next.
    testing_support::TestWorld world;
    // Null until the first launch(), and replaced by each later one; queue answers only after the
    // launch that is to use them.
    engine::ScriptedFilePicker* picker = nullptr;

    // Writes the settings through a store of its own and saves them to disk, which is how they
    // reach the store the game opens at launch. A constructor cannot use ASSERT, because that
    // macro returns a value, so a failed save is reported with EXPECT.
    explicit Game(const std::map<std::string, std::string>& settings = {}) {
        engine::SettingsStore store(world.dataDir() / engine::SettingsStore::fileName);
        // What a created profile leaves behind.
        store.setString("NameProfile", "Carla");
        store.setInt("ProfileCreate", 1);
        store.setString(engine::NumberFormat::cultureKey, "pt-BR");
        // Written last, so an entry of the caller wins over a default with the same key.
        for (auto& [k, v] : settings) store.setString(k, v);
        EXPECT_TRUE(store.save());
    }
    fs::path data(const std::string& rel) const { return world.dataDir() / rel; }

    // Starts the game and waits for the main menu (the slideshow takes 10 s).
    void launch() {
        auto& e = world.engine();
        e.setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(e));
        game::installServices(e, world.dataDir().string(), testing_support::contentDir());
        auto scripted = std::make_unique<engine::ScriptedFilePicker>(e);
        picker = scripted.get();
        // Registered after the game's own services and before the scene is built, so the scene
        // starts with the scripted picker in place.
        e.setService<engine::FilePicker>(std::move(scripted));
        world.load(game::buildGameScene);
        // Half a second more than the slideshow, so the check below does not fall on the very
        // moment of the change.
        world.runFor(10.5);
        ASSERT_TRUE(object("CanvasMenu/MenuPrincipal").activeInHierarchy());
    }
    // Throws instead of returning null: googletest reports the exception with the path, and
    // callers can chain on the result without a check.
    engine::GameObject& object(const std::string& path) {
        auto* o = world.scene().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Opens the import menu; its panels start in the next frame, as for a player.
    void openModsMenu() {
        press("CanvasMenu/MenuPrincipal/BtnMods");
        world.runFrames(1);
    }
    void press(const std::string& path) { press(object(path)); }
    // The click is sent straight to the button, with no hit test on the way. The active check
    // stands in for that, so a test cannot press something in a hidden menu that a player could
    // not reach.
    void press(engine::GameObject& o) {
        auto* b = o.getComponent<engine::Button>();
        ASSERT_TRUE(b) << o.name();
        ASSERT_TRUE(o.activeInHierarchy()) << o.name();
        b->onPointerClick({});
    }
    std::string text(const std::string& path) { return object(path).getComponent<engine::Text>()->text(); }
    // T must be in the scene, as the result is dereferenced unchecked. Fetch it again after each
    // launch(), since the scene is then built anew.
    template <class T>
    T& one() { return *world.scene().findObjectOfType<T>(true); }
};

// Leaves out children that are marked for destruction but still attached, so that cards just
// replaced or deleted are not counted.
std::vector<engine::GameObject*> live(engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (!parent.child(i)->destroying()) out.push_back(parent.child(i));
    return out;
}

// The folder inside is "scania" in lower case while the test names the archive Scania.zip, which
// shows where the displayed name comes from. The data text is empty here, and the caller fills it
// in.
ZipEntries truckArchive() {
    return {{"scania/truck.fbx", fbx("truck")},
            {"scania/dadosCaminhao.txt", engine::Bytes{}},
            {"scania/Preview.png", png(32, 18)}};
}

}  // namespace

// Needs two launches over one data folder: the first imports the archive, the second finds the
// truck on disk and offers it.
TEST(ModsInGameScene, ImportedTruckIsListedAndShowsInTheDealershipAfterARestart) {
    Game g;
    auto archive = truckArchive();
    // The first line is the name and the second the price. The blanks around the price must not
    // reach the screen: " 250.000,50 " is shown as "R$ 250.000,50".
    const std::string dados = "Scania R450\n 250.000,50 \n";
    archive["scania/dadosCaminhao.txt"] = engine::Bytes(dados.begin(), dados.end());
    fs::create_directories(g.data("Downloads"));
    ASSERT_TRUE(writeZip(g.data("Downloads/Scania.zip"), archive));
    // This trailer goes straight into its folder, without the import menu, because only its
    // loading is of interest here.
    writeFile(g.data("Reboques/tanque/trailer.fbx"), fbx("trailer"));
    writeFile(g.data("Reboques/tanque/dadosCarga.txt"), std::string("Combustível\n12000"));
    g.launch();

    // The import menu lists the picked archive at once.
    g.openModsMenu();
    const std::string column = "CanvasMenu/MenuImportar/ImportarCaminhoes/";
    // The answer has to be queued before the press that asks for it.
    g.picker->pushAnswer(g.data("Downloads/Scania.zip").string());
    g.press(column + "BtnImportar");
    g.world.runFrames(3);
    EXPECT_EQ(g.text(column + "Status"), "Caminhão Scania importado com sucesso!");
    auto listed = live(g.object(column + "Lista"));
    ASSERT_EQ(listed.size(), 1u);
    // The card carries the archive's name, not the lower-case folder inside it.
    EXPECT_EQ(ModsWorld::label(*listed[0], "NomeDaPasta"), "Scania");

    // Imported trucks appear from the next start.
    g.launch();
    auto& mod = g.one<game::ModSystem>();
    g.press("CanvasMenu/MenuPrincipal/BtnConcessionaria");
    ASSERT_TRUE(g.world.runUntil([&] { return mod.modsCarregados; }, 1e5));
    // Three built-in trucks and the imported one, which makes the imported truck index 3 in the
    // checks below.
    ASSERT_EQ(mod.listVehicles.size(), 4u);
    EXPECT_TRUE(g.object("CanvasMenu/MenuConcessionaria").activeInHierarchy());
    EXPECT_FALSE(g.object("CanvasMenu/MenuPrincipal").activeInHierarchy());
    g.world.runFrames(1);
    // One card per truck with catalogue data: the three built-in trucks and the imported one, with its preview.
    auto cards = live(g.object("CanvasMenu/MenuConcessionaria/Menu1/Cards"));
    ASSERT_EQ(cards.size(), 4u);
    // The sprite's address is kept to prove that the detail view shows the same sprite object as
    // the card, not merely some picture.
    auto* picture = cards[3]->find("TruckImage")->getComponent<engine::Image>()->sprite().get();
    ASSERT_TRUE(picture);

    g.press(*cards[3]);
    EXPECT_EQ(g.text("CanvasMenu/MenuConcessionaria/Menu2/NomeCaminhao"), "Scania R450");
    EXPECT_EQ(g.text("CanvasMenu/MenuConcessionaria/Menu2/PrecoCaminhao"), "R$ 250.000,50");
    auto& shown = *g.object("CanvasMenu/MenuConcessionaria/ImgTruck").getComponent<engine::Image>();
    EXPECT_EQ(shown.sprite().get(), picture);
    auto& selecao = g.one<game::SelecaoCarro>();
    EXPECT_EQ(selecao.indexVehicle, 3);
    ASSERT_TRUE(selecao.vehiclePrefab);
    // The card index and the vehicle index must agree, or pressing a card would select another
    // truck than the one it shows.
    EXPECT_EQ(selecao.vehiclePrefab->name(), mod.listVehicles[3]->name());

    // The built-in truck carries its name, price and preview.
    g.press(*cards[0]);
    EXPECT_EQ(g.text("CanvasMenu/MenuConcessionaria/Menu2/NomeCaminhao"), "Caminhão Padrão");
    EXPECT_EQ(g.text("CanvasMenu/MenuConcessionaria/Menu2/PrecoCaminhao"), "R$ 60.000,00");
    // Only the presence of a picture is checked here, while the imported truck's had to be the
    // very one from its card.
    EXPECT_TRUE(shown.sprite());

    // The trailer import followed: the built-in trailers in both job lists, the imported one in the job menu.
    auto& trailers = g.one<game::LoadReboque>();
    // Nothing in this test starts the trailer import; the wait ends only if opening the dealership
    // led to it.
    ASSERT_TRUE(g.world.runUntil([&] { return trailers.modsCarregados; }, 1e5));
    auto& fretes = g.one<game::HUDFretes>();
    auto jobCards = live(*fretes.menuPaiReboque);
    // The three built-in trailers first, then the imported one.
    ASSERT_EQ(jobCards.size(), 4u);
    EXPECT_EQ(ModsWorld::label(*jobCards[0], "Produto"), "Carga Geral");
    EXPECT_EQ(ModsWorld::label(*jobCards[1], "Produto"), "Alimentos");
    EXPECT_EQ(ModsWorld::label(*jobCards[2], "Produto"), "Grãos");
    EXPECT_EQ(ModsWorld::label(*jobCards[3], "Produto"), "Combustível");
    // Trailer prices are shown as plain digits: 12000 gives "R$ 12000", without the thousands dot
    // that the truck prices have.
    EXPECT_EQ(ModsWorld::label(*jobCards[3], "PrecoCarga"), "R$ 12000");
    EXPECT_EQ(live(*fretes.menuPaiReboqueMenuInicial).size(), 3u) << "the built-in trailers only";
}

// Takes one import column through its good and bad inputs in a single launch, then restarts to see
// that what is left on disk is what gets offered.
TEST(ModsInGameScene, TrailerImportColumnShowsItsStatusesAndFolderCards) {
    Game g;
    fs::create_directories(g.data("Downloads"));
    ASSERT_TRUE(writeZip(g.data("Downloads/Bau.zip"), {{"bau/trailer.fbx", fbx("trailer")},
                                                       {"bau/dadosCarga.txt", engine::toBytes("Eletrônicos\n800")}}));
    // No data text in this archive: a model alone is enough for the import to succeed.
    ASSERT_TRUE(writeZip(g.data("Downloads/Tanque.zip"), {{"tanque/trailer.fbx", fbx("trailer")}}));
    // The bad inputs differ on purpose. Bau.rar has the wrong extension, Quebrado.zip the right
    // one but no archive inside, and Sumiu.zip, asked for below, is never written.
    writeFile(g.data("Downloads/Bau.rar"), std::string("rar"));
    writeFile(g.data("Downloads/Quebrado.zip"), std::string("not an archive"));
    g.launch();
    g.openModsMenu();
    const std::string column = "CanvasMenu/MenuImportar/ImportarReboques/";
    // Starts out empty, so every text read later comes from an import.
    EXPECT_EQ(g.text(column + "Status"), "");
    EXPECT_TRUE(live(g.object(column + "Lista")).empty());
    // Queues one answer for one press and returns the status after three frames. The status keeps
    // its last text, so each call is expected to give a text different from the one before.
    auto importar = [&](const std::string& file) {
        g.picker->pushAnswer(g.data("Downloads/" + file).string());
        g.press(column + "BtnImportar");
        g.world.runFrames(3);
        return g.text(column + "Status");
    };
    // Reads the cards in their order on screen, so the comparisons below check the order as well
    // as the names.
    auto folderCards = [&] {
        std::vector<std::string> names;
        for (auto* card : live(g.object(column + "Lista"))) names.push_back(ModsWorld::label(*card, "NomeDaPasta"));
        return names;
    };

    EXPECT_EQ(importar("Bau.zip"), "Reboque 'Bau' importado com sucesso!");
    EXPECT_TRUE(g.world.log().contains("Reboque extraído para: " + g.data("Reboques/Bau").string()));
    // The archive's name becomes the outer folder and its own folders are kept below it, hence
    // "Bau/bau".
    EXPECT_TRUE(engine::Files::isFile(g.data("Reboques/Bau/bau/trailer.fbx")));
    EXPECT_EQ(folderCards(), std::vector<std::string>{"Bau"});
    EXPECT_EQ(importar("Tanque.zip"), "Reboque 'Tanque' importado com sucesso!");
    EXPECT_EQ(folderCards(), (std::vector<std::string>{"Bau", "Tanque"}));
    EXPECT_EQ(importar("Bau.rar"), "Selecione apenas arquivos ZIP!");
    EXPECT_EQ(importar("Quebrado.zip"), "Erro ao importar reboque.");
    EXPECT_EQ(importar("Sumiu.zip"), "Arquivo ZIP não encontrado.");
    // None of the three failed imports added a card or removed one.
    EXPECT_EQ(folderCards(), (std::vector<std::string>{"Bau", "Tanque"}));

    // A card's delete button removes that trailer at once.
    auto cards = live(g.object(column + "Lista"));
    // Card 1 is Tanque, by the order just checked.
    g.press(*cards[1]->find("BtnExcluir"));
    g.world.runFrames(1);
    EXPECT_TRUE(g.world.log().contains("Reboque deletado: " + g.data("Reboques/Tanque").string()));
    EXPECT_FALSE(engine::Files::exists(g.data("Reboques/Tanque")));
    EXPECT_EQ(folderCards(), std::vector<std::string>{"Bau"});

    // The next start lists the imported trailer and offers it as a job.
    g.launch();
    g.openModsMenu();
    EXPECT_EQ(folderCards(), std::vector<std::string>{"Bau"});
    auto& trailers = g.one<game::LoadReboque>();
    // The dealership is not opened in this test, so the trailer import has to be started by hand.
    trailers.IniciarCarregamento();
    ASSERT_TRUE(g.world.runUntil([&] { return trailers.modsCarregados; }, 1e5));
    auto jobCards = live(*g.one<game::HUDFretes>().menuPaiReboque);
    // Three built-in trailers and Bau; the deleted Tanque would have made it five.
    ASSERT_EQ(jobCards.size(), 4u);
    EXPECT_EQ(ModsWorld::label(*jobCards[3], "Produto"), "Eletrônicos");
}

// Follows a map from its archive to the loaded scene: collider set-up, disabled tree colliders and
// the road nodes handed to the GPS object.
TEST(ModsInGameScene, ImportedMapIsLoadedIntoTheWorldWithItsRoadGraph) {
    Game g;
    fs::create_directories(g.data("Downloads"));
    // The preview lies at the top of the archive and the model in a folder; the card must find the
    // picture all the same.
    ASSERT_TRUE(writeZip(g.data("Downloads/Serra.zip"), {{"serra/map.fbx", fbx("map")},
                                                         {"PreviewMapa.png", png(8, 8)}}));
    g.launch();
    g.openModsMenu();
    g.picker->pushAnswer(g.data("Downloads/Serra.zip").string());
    g.press("CanvasMenu/MenuImportar/ImportarMapas/BtnImportar");
    g.world.runFrames(3);
    EXPECT_EQ(g.text("CanvasMenu/MenuImportar/ImportarMapas/Status"), "Mapa Serra importado com sucesso!");

    // The map list is built once per run: the new map shows from the next start.
    g.launch();
    g.openModsMenu();
    auto cards = live(g.object("CanvasMenu/MenuImportar/Mapas/Lista"));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(ModsWorld::label(*cards[0], "TextMapName"), "Serra");
    EXPECT_TRUE(cards[0]->find("ImageMapa")->getComponent<engine::Image>()->sprite());

    auto& maps = g.one<game::ModMapSystem>();
    auto& gps = *g.object("GPSMapasImportados").getComponent<game::GPS>();
    g.press(*cards[0]->find("ImageMapa"));
    // The press only starts the load. Road points exist once the map has been set up, so they are
    // what the test waits for.
    ASSERT_TRUE(g.world.runUntil([&] { return !gps.points.empty(); }, 1e5));
    ASSERT_EQ(maps.listMaps.size(), 1u);
    auto* map = maps.listMaps[0].get();
    ASSERT_TRUE(map && map->activeInHierarchy());
    EXPECT_EQ(map->transform().position(), g.object("SpawnMapas").transform().position());
    // The nodes are moved out of the map to hang under the GPS object, and each of the 42 is also
    // a point of the graph.
    EXPECT_EQ(gps.gameObject().childCount(), 42u);
    EXPECT_EQ(gps.points.size(), 42u);
    int colliders = 0, trees = 0;
    // Counts the colliders, and apart from them the trees whose collider is switched off. The
    // rfind with position 0 is a prefix test, so "Arvore" followed by anything counts as a tree.
    map->walk([&](engine::GameObject& o) {
        auto* c = o.getComponent<engine::MeshCollider>();
        colliders += c != nullptr;
        if (c && o.name().rfind("Arvore", 0) == 0) trees += !c->enabled();
        return true;
    });
    EXPECT_GT(colliders, 0);
    EXPECT_EQ(trees, 4);
}

TEST(ModsInGameScene, MusicPlayerPanelPlaysAPickedSong) {
    Game g;
    // Three seconds leave the song still running when the buttons are tried; a very short clip
    // could end by itself and look paused.
    auto clip = testing_support::tone(3.0);
    fs::create_directories(g.data("scratch"));
    auto bytes = testing_support::mp3Bytes(*clip, g.data("scratch"));
    // Without an encoder there is no song to play, which says nothing about the player, so the
    // test is skipped and not failed.
    if (bytes.empty()) GTEST_SKIP() << "no MP3 encoder on this machine";
    writeFile(g.data("Music/song.mp3"), bytes);
    g.launch();
    g.openModsMenu();
    const std::string panel = "CanvasMenu/MenuImportar/Extras/";
    auto& source = *g.object("CanvasMenu/MenuImportar/Extras").getComponent<engine::AudioSource>();

    g.picker->pushAnswer(g.data("Music/song.mp3").string());
    g.press(panel + "BtnMusica");
    // Waits for any final status, not just the good one. An error text therefore ends the wait
    // too, and the comparison below prints it.
    ASSERT_TRUE(g.world.runUntil([&] { 
        auto t = g.text(panel + "StatusMusica");
        return !t.empty() && t != "Carregando MP3...";
    }, 1e5));
    EXPECT_EQ(g.text(panel + "StatusMusica"), "Tocando: song.mp3");
    EXPECT_TRUE(source.isPlaying());
    g.press(panel + "BtnPause");
    EXPECT_FALSE(source.isPlaying());
    g.press(panel + "BtnPlay");
    EXPECT_TRUE(source.isPlaying());
}

TEST(ModsInGameScene, DownloadFetchesTheConfiguredAddress) {
    // Declared before the game so that it is destroyed after it and can still answer while the
    // game shuts down.
    testing_support::LoopbackServer server;
    // The address is in the saved settings before launch, where the game picks it up.
    Game g({{"ModDownloadURL", server.url("/ok")}});
    g.launch();
    auto& download = g.one<game::DownloadURL>();
    EXPECT_EQ(download.url, server.url("/ok"));
    g.openModsMenu();
    // This text is no address. If the download used it in place of the configured one, "hello"
    // would not arrive.
    g.object("CanvasMenu/MenuImportar/Extras/Link").getComponent<engine::InputField>()->setText("meu link");
    g.press("CanvasMenu/MenuImportar/Extras/BtnDownload");
    ASSERT_TRUE(g.world.runUntil([&] { return !download.baixando(); }, 1e5));
    auto zips = engine::Files::listFiles(g.data("Mods"), "*.zip");
    // The file's name is left open; only its folder, its extension and its content are fixed.
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(engine::Files::readAllText(zips[0]).valueOr(""), "hello");
}

TEST(ModsInGameScene, DownloadAddressDefaultsToTheSceneValue) {
    Game g;
    g.launch();
    // Checks the scheme alone, so the default address can change without touching this test.
    EXPECT_EQ(g.one<game::DownloadURL>().url.rfind("https://", 0), 0u);
}
