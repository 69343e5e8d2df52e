/*
 * Runs the trailer and map loaders in small scenes that hold only the objects they point to. A
 * test writes its mod folders, builds the scene, starts a load and runs frames until it is done,
 * then checks cards, counts and log lines. Map folders must be on disk before the scene is built,
 * because the map cards are made in its first frame. Where the order of arrival matters, the fake
 * model loader is set to manual and a model arrives only when the test calls finish().
 */
#include <gtest/gtest.h>

#include "engine/assets/FakeModelLoader.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/MeshRenderer.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/PointEdit.h"
#include "game/mods/DadosMapa.h"
#include "game/mods/AutoFixMaterials.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/MapSettings.h"
#include "game/mods/MaterialDelet.h"
#include "game/mods/ModMapSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Languages.h"
#include "tests/game/mods/ModsFixture.h"

using namespace mods_test;

namespace {

// Children marked for destruction may stay attached for a while, so a plain child count can still
// include cards that a new listing has replaced.
std::vector<engine::GameObject*> live(engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (!parent.child(i)->destroying()) out.push_back(parent.child(i));
    return out;
}

// What the tests look at after the scene is built; the scene owns the objects.
struct Trailers {
    engine::Ref<game::LoadReboque> loader;
    engine::Ref<engine::GameObject> jobMenu, mainMenuList;
};

// Builds one built-in trailer, "Soja" at 2500, and the two lists its cards go to. The frame at the
// end lets the components start, which makes the built-in cards; imported ones come only after
// IniciarCarregamento().
Trailers buildTrailers(ModsWorld& w) {
    Trailers t;
    w.load([&](engine::Scene& s) {
        auto* fretes = ModsWorld::object(s, "Fretes").addComponent<game::HUDFretes>();
        fretes->cardTrabalho = &ModsWorld::card(s, "Produto", "", "ImageCarga");
        // The template helper makes a single text child, so the price is added by hand.
        ModsWorld::widget<engine::Text>(s, "PrecoCarga", fretes->cardTrabalho.get());
        fretes->cardTrabalhoMenuInicial = &ModsWorld::card(s, "Produto", "");
        fretes->menuPaiReboque = &ModsWorld::object(s, "JobMenu");
        fretes->menuPaiReboqueMenuInicial = &ModsWorld::object(s, "MainMenuList");
        auto* loader = ModsWorld::object(s, "LoadReboque").addComponent<game::LoadReboque>();
        loader->hudF = fretes;
        auto& builtIn = ModsWorld::object(s, "Carreta");
        auto* dados = builtIn.addComponent<game::DadosTrailer>();
        dados->nomeCarga = "Soja";
        dados->precoCarga = 2500;
        loader->listReboques.emplace_back(&builtIn);
        // Filled in here because the pointers are local to the builder.
        t = {loader, fretes->menuPaiReboque, fretes->menuPaiReboqueMenuInicial};
    });
    w.runFrames(1);
    return t;
}

}  // namespace

// The two mod folders differ in what they lack: "bau" has a preview but no price line, and
// "tanque" has a price that is not a number and no preview.
TEST(LoadReboque, BuiltInAndImportedTrailersBecomeJobCards) {
    ModsWorld w;
    writeFile(w.data("Reboques/bau/trailer.fbx"), fbx("trailer"));
    writeFile(w.data("Reboques/bau/dadosCarga.txt"), std::string("Eletrônicos"));
    writeFile(w.data("Reboques/bau/Preview.png"), png(8, 8));
    writeFile(w.data("Reboques/tanque/trailer2.fbx"), fbx("trailer"));
    writeFile(w.data("Reboques/tanque/dadosCarga.txt"), std::string("Diesel\nmuito"));
    auto t = buildTrailers(w);
    ASSERT_EQ(live(*t.jobMenu).size(), 1u);
    ASSERT_EQ(live(*t.mainMenuList).size(), 1u);
    EXPECT_EQ(ModsWorld::label(*live(*t.jobMenu)[0], "Produto"), "Soja");
    EXPECT_EQ(ModsWorld::label(*live(*t.jobMenu)[0], "PrecoCarga"), "R$ 2500");

    t.loader->IniciarCarregamento();
    // The models load in the background, so frames must run until the loader reports that it has
    // stopped.
    ASSERT_TRUE(w.runUntil([&] { return !t.loader->carregando(); }, 1e5));
    EXPECT_TRUE(t.loader->modsCarregados);
    ASSERT_EQ(t.loader->listReboques.size(), 3u);
    // Counted before the cards are keyed by name below, where two cards with the same product
    // would fall into one.
    EXPECT_EQ(live(*t.jobMenu).size(), 3u);
    EXPECT_EQ(live(*t.mainMenuList).size(), 1u);  // imported trailers only go to the job menu
    // Looked up by product, so the test does not depend on which folder finishes first.
    std::map<std::string, engine::GameObject*> cards;
    for (auto* c : live(*t.jobMenu)) cards[ModsWorld::label(*c, "Produto")] = c;
    ASSERT_TRUE(cards.count("Eletrônicos") && cards.count("Diesel"));
    // A missing price line counts as 0, just as the unreadable "muito" does, but only the latter
    // is expected in the log.
    EXPECT_EQ(ModsWorld::label(*cards["Eletrônicos"], "PrecoCarga"), "R$ 0");
    EXPECT_TRUE(cards["Eletrônicos"]->find("ImageCarga")->getComponent<engine::Image>()->sprite());
    EXPECT_FALSE(cards["Diesel"]->find("ImageCarga")->getComponent<engine::Image>()->sprite());
    EXPECT_TRUE(w.log().contains("[MOD DEBUG] Valor da carga inválido na linha 2"));
    EXPECT_TRUE(w.log().contains("[MOD DEBUG] Nome: Diesel | Preço: 0"));

    // Once done, the import does nothing more in this run.
    writeFile(w.data("Reboques/late/late.fbx"), fbx("trailer"));
    t.loader->IniciarCarregamento();
    w.runFrames(3);
    EXPECT_EQ(t.loader->listReboques.size(), 3u);
}

// With no model files there is nothing to wait for, so the loader must settle everything within
// the call itself. The rows tell when that counts as done and when the dealership may open.
TEST(LoadReboque, NoModelsFinishAtOnceAndShowTheDealershipOnlyFromTheMenus) {
    // The first two flags set the scene up; the last two are the expected results.
    struct Row {
        const char* name;
        bool builtIn, driving;
        bool done, dealershipShown;
    } rows[] = {{"InMenus", true, false, true, true},
                {"DuringADrive", true, true, true, false},
                {"EmptyCatalogue", false, false, false, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ModsWorld w;
        engine::Ref<game::LoadReboque> loader;
        engine::Ref<game::HUDGame> hud;
        w.load([&](engine::Scene& s) {
            auto& canvas = ModsWorld::object(s, "CanvasMenu");
            hud = ModsWorld::object(s, "HUD").addComponent<game::HUDGame>();
            hud->menuPrincipal = &ModsWorld::object(s, "MenuPrincipal", &canvas);
            hud->menuConcessionaria = &ModsWorld::object(s, "Concessionaria", &canvas);
            hud->menuConcessionaria->setActive(false);
            loader = ModsWorld::object(s, "LoadReboque").addComponent<game::LoadReboque>();
            loader->hud = hud;
            if (r.builtIn) loader->listReboques.emplace_back(&ModsWorld::object(s, "Carreta"));
        });
        w.runFrames(1);
        // A drive is imitated by hiding the canvas above both menus. The menus keep their own
        // active flags, which is why the checks below read activeSelf().
        if (r.driving) hud->menuPrincipal->parent()->setActive(false);
        // No frame runs between this call and the checks, so a result that came a frame later
        // would fail.
        loader->IniciarCarregamento();
        EXPECT_EQ(loader->modsCarregados, r.done);
        EXPECT_EQ(loader->totalArquivos, 0);
        EXPECT_EQ(hud->menuConcessionaria->activeSelf(), r.dealershipShown);
        // Exactly one of the two menus is switched on in each row, whether the canvas above them
        // is visible or not.
        EXPECT_EQ(hud->menuPrincipal->activeSelf(), !r.dealershipShown);
        // The message belongs to the empty catalogue: a built-in trailer is enough to keep it out
        // of the log, even without any mod.
        EXPECT_EQ(w.log().contains("Mods não disponíveis"), !r.builtIn);
    }
}

// Calls the listing directly, without an import, so only the folders on disk decide which cards
// appear.
TEST(LoadReboque, FolderCardsShowEachSubFolderWithTheFirstPreviewBelowIt) {
    ModsWorld w;
    // One level deeper than the model, so the preview is found only if the search goes into
    // sub-folders.
    writeFile(w.data("Reboques/bau/modelos/Preview.png"), png(6, 4));
    writeFile(w.data("Reboques/bau/trailer.fbx"), fbx("trailer"));
    // A folder without any file still gets a card, just without a picture.
    fs::create_directories(w.data("Reboques/vazio"));
    writeFile(w.data("Reboques/solto.txt"), std::string("x"));  // files in the folder get no card
    engine::Ref<game::LoadReboque> loader;
    w.load([&](engine::Scene& s) {
        loader = ModsWorld::object(s, "LoadReboque").addComponent<game::LoadReboque>();
        loader->listaContainer = &ModsWorld::object(s, "Pastas");
        loader->cardPrefab = &ModsWorld::card(s, "TextCarName", "", "CarImage");
    });
    w.runFrames(1);
    loader->listarReboques();
    std::map<std::string, engine::GameObject*> cards;
    for (auto* c : live(*loader->listaContainer)) cards[ModsWorld::label(*c, "TextCarName")] = c;
    ASSERT_EQ(cards.size(), 2u);
    ASSERT_TRUE(cards.count("bau") && cards.count("vazio"));
    auto picture = [](engine::GameObject* card) { return card->find("CarImage")->getComponent<engine::Image>()->sprite(); };
    ASSERT_TRUE(picture(cards["bau"]));
    // The width of 6 is that of the 6 x 4 file written above, which ties the sprite to this
    // preview; its pivot is in the middle.
    EXPECT_FLOAT_EQ(picture(cards["bau"])->rect().width, 6.0f);
    EXPECT_FLOAT_EQ(picture(cards["bau"])->pivot().x, 0.5f);
    EXPECT_FALSE(picture(cards["vazio"]));

    // A second listing replaces the cards; without the folder there are none.
    fs::remove_all(w.data("Reboques"));
    // The folder is gone by now, so the listing has to clear the old cards and cope with a missing
    // path.
    loader->listarReboques();
    w.runFrames(1);
    EXPECT_TRUE(live(*loader->listaContainer).empty());
}

namespace {

// The loader, the graph it fills, the list of map cards and the progress text, as the tests read
// them.
struct Maps {
    engine::Ref<game::ModMapSystem> maps;
    engine::Ref<game::GPS> gps;
    engine::Ref<engine::GameObject> cards;
    engine::Ref<engine::Text> progress;
};

// Write the map folders before calling this: the cards are made in the frame it runs, and a folder
// added later has none.
Maps buildMaps(ModsWorld& w) {
    Maps m;
    w.load([&](engine::Scene& s) {
        auto* settings = ModsWorld::object(s, "MapSettings").addComponent<game::MapSettings>();
        settings->gps = ModsWorld::object(s, "GPSMapaImportado").addComponent<game::GPS>();
        auto* maps = ModsWorld::object(s, "ModMapSystem").addComponent<game::ModMapSystem>();
        maps->mapSettings = settings;
        maps->listaContainer = &ModsWorld::object(s, "MapCards");
        maps->cardPrefab = &ModsWorld::card(s, "TextMapName", "ImageMapa");
        // The helper makes ImageMapa a plain button; here the same object also needs an image to
        // show the preview.
        maps->cardPrefab->find("ImageMapa")->addComponent<engine::Image>();
        maps->spawnMap = &ModsWorld::object(s, "SpawnMapa");
        maps->txtProgresso = &ModsWorld::widget<engine::Text>(s, "Progresso");
        maps->lang = ModsWorld::object(s, "Languages").addComponent<game::Languages>();
        m = {maps, settings->gps, maps->listaContainer, maps->txtProgresso};
    });
    w.runFrames(1);
    // The progress texts below are compared in Portuguese.
    m.maps->lang->portugues = true;
    return m;
}

// Presses a card through its click event, waits until no model is pending, then runs one more
// frame for the set-up that follows the last model. Not for the manual fake loader, where a model
// stays pending until finish() is called.
void pressMap(ModsWorld& w, Maps& m, size_t card) {
    live(*m.cards).at(card)->find("ImageMapa")->getComponent<engine::Button>()->onClick.invoke();
    ASSERT_TRUE(w.runUntil([&] { return w.loader().pending() == 0; }, 1e5));
    w.runFrames(1);
}

}  // namespace

// Loads a real map model twice and checks what the set-up leaves behind: the road nodes under the
// GPS object and the colliders in what remains of the map.
TEST(ModMapSystem, LoadedMapIsSetUpWithCollidersAndRoadGraph) {
    ModsWorld w;
    writeFile(w.data("Mapas/cidade/map.fbx"), fbx("map"));
    // The text gives the loaded map its name, "Cidade", while the card shows the folder's name,
    // "cidade".
    writeFile(w.data("Mapas/cidade/dadosMapa.txt"), std::string("Cidade\nx"));
    writeFile(w.data("Mapas/cidade/PreviewMapa.png"), png(4, 4));
    auto m = buildMaps(w);
    ASSERT_EQ(live(*m.cards).size(), 1u);
    EXPECT_EQ(ModsWorld::label(*live(*m.cards)[0], "TextMapName"), "cidade");
    EXPECT_TRUE(live(*m.cards)[0]->find("ImageMapa")->getComponent<engine::Image>()->sprite());

    pressMap(w, m, 0);
    EXPECT_TRUE(w.log().contains("Apertando o botão"));
    EXPECT_TRUE(w.log().contains("[MOD] Todos os arquivos foram carregados!"));
    ASSERT_EQ(m.maps->listMaps.size(), 1u);
    auto* map = m.maps->listMaps[0].get();
    EXPECT_EQ(map->getComponent<game::DadosMapa>()->nomeMapa, "Cidade");

    // "Points" and its 41 "Point" children are nodes, in set-up order, directly under the GPS object.
    auto nodes = live(m.gps->gameObject());
    ASSERT_EQ(nodes.size(), 42u);
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto* p = nodes[i]->getComponent<game::PointEdit>();
        ASSERT_TRUE(p) << nodes[i]->name();
        // A node's index is its place under the GPS object, so "Points" has 0 and "Point0" has 1.
        EXPECT_EQ(p->index, int(i));
        EXPECT_EQ(p->position, nodes[i]->transform().position());
    }
    EXPECT_EQ(nodes[0]->name(), "Points");
    EXPECT_EQ(nodes[1]->name(), "Point0");
    EXPECT_EQ(m.gps->points.size(), 42u);
    // Neighbours 8 m apart along the roads are linked.
    EXPECT_FALSE(nodes[1]->getComponent<game::PointEdit>()->neighbours.empty());

    int trees = 0;
    // The nodes have left the map by now, so this walk sees the rest: every object has a collider,
    // and only those of the trees are off.
    map->walk([&](engine::GameObject& g) {
        auto* c = g.getComponent<engine::MeshCollider>();
        EXPECT_TRUE(c) << g.name();
        bool tree = g.name().rfind("Arvore", 0) == 0;
        if (c) {
            EXPECT_EQ(c->enabled(), !tree) << g.name();
        }
        trees += tree;
        return true;
    });
    EXPECT_EQ(trees, 4);

    // A second press adds a second copy; the graph is made of the second copy's nodes only.
    pressMap(w, m, 0);
    EXPECT_EQ(m.maps->listMaps.size(), 2u);
    EXPECT_EQ(live(m.gps->gameObject()).size(), 42u);
    // The plain child count must be 42 as well, so the first copy's nodes are really gone and not
    // just marked for removal.
    EXPECT_EQ(m.gps->gameObject().childCount(), 42u);
}

// Two presses overlap, folder "a" first and then "b". The models are finished out of order to show
// which of them count, and the last one fails to show that the set-up does not depend on its
// success.
TEST(ModMapSystem, OnlyTheLatestPressCountsAndAFailedLastFileStillSetsUp) {
    ModsWorld w(true);
    auto& fake = static_cast<engine::FakeModelLoader&>(w.loader());
    fake.setManual(true);
    // The content does not matter: the files have to exist so that they are found, and the fake
    // loader answers by path.
    writeFile(w.data("Mapas/a/a.fbx"), std::string("x"));
    writeFile(w.data("Mapas/b/b1.fbx"), std::string("x"));
    writeFile(w.data("Mapas/b/b2.fbx"), std::string("x"));
    // Gives each loaded model one road node, so the number of nodes tells how many models were set
    // up.
    auto point = [](engine::GameObject& root) { root.scene().createObject("Point1", &root); };
    engine::FakeModelLoader::Script withPoint, failing;
    withPoint.build = point;
    failing.fail = true;
    for (auto f : {"a/a.fbx", "b/b1.fbx"}) fake.script(w.data(std::string("Mapas/") + f).string(), withPoint);
    fake.script(w.data("Mapas/b/b2.fbx").string(), failing);
    auto m = buildMaps(w);
    auto cards = live(*m.cards);
    ASSERT_EQ(cards.size(), 2u);
    cards[0]->find("ImageMapa")->getComponent<engine::Button>()->onClick.invoke();
    cards[1]->find("ImageMapa")->getComponent<engine::Button>()->onClick.invoke();
    // The second press starts its own count: the two files of "b", not three with the one of "a".
    EXPECT_EQ(m.maps->totalArquivos, 2);
    fake.finish(w.data("Mapas/b/b1.fbx").string());
    fake.finish(w.data("Mapas/a/a.fbx").string());  // the earlier press: no longer counted
    w.runFrames(2);
    // Two models have arrived, but only b1 belongs to the current press.
    EXPECT_EQ(m.maps->arquivosCarregados, 1);
    // No set-up yet, because b2 is still open.
    EXPECT_EQ(m.gps->gameObject().childCount(), 0u);
    // A failed file counts as finished. Without that the count would stay at 1 of 2 and the map
    // would never be set up.
    fake.finish(w.data("Mapas/b/b2.fbx").string());
    w.runFrames(2);
    EXPECT_EQ(m.maps->arquivosCarregados, 2);
    // The single node is that of b1; the superseded model of "a" adds none to the graph.
    ASSERT_EQ(m.gps->gameObject().childCount(), 1u);
    EXPECT_TRUE(m.gps->gameObject().child(0)->getComponent<game::PointEdit>());
    // These are a.fbx and b1.fbx; the failed b2 has no root to keep.
    EXPECT_EQ(m.maps->listMaps.size(), 2u);  // every loaded root is kept
}

namespace {
// A root with one renderer whose only slot the model loader left empty.
void brokenMaterial(engine::GameObject& root) {
    root.scene().createObject("Chao", &root)->addComponent<engine::MeshRenderer>()->setSharedMaterials({nullptr});
}

// The checks run from the slot count to the shader's name, so an empty slot or a material without
// a shader gives false and not a null access.
bool repaired(engine::GameObject& root) {
    auto* renderer = root.find("Chao")->getComponent<engine::MeshRenderer>();
    auto slots = renderer->sharedMaterials();
    return slots.size() == 1 && slots[0] && slots[0]->shader && slots[0]->shader->name() == game::kRepairShader;
}
}  // namespace

// A model that arrives after a newer press is kept in the scene, so its materials need the repair
// even though it no longer counts.
TEST(ModMapSystem, EveryPressRepairsTheMaterialsOfItsOwnCopies) {
    ModsWorld w(true);
    auto& fake = static_cast<engine::FakeModelLoader&>(w.loader());
    fake.setManual(true);
    // Both presses ask for this same path, so one script serves both loads.
    const auto file = w.data("Mapas/a/a.fbx").string();
    writeFile(file, std::string("x"));
    engine::FakeModelLoader::Script script;
    script.build = brokenMaterial;
    fake.script(file, script);
    auto m = buildMaps(w);
    auto* press = live(*m.cards).at(0)->find("ImageMapa")->getComponent<engine::Button>();
    press->onClick.invoke();
    press->onClick.invoke();
    // The first press's copy arrives after the second press superseded it, then the second press's copy.
    ASSERT_TRUE(fake.finish(file));
    // Each call delivers one pending load, so two presses need two calls.
    ASSERT_TRUE(fake.finish(file));
    w.runFrames(2);
    ASSERT_EQ(m.maps->listMaps.size(), 2u);
    for (auto& copy : m.maps->listMaps) {
        ASSERT_TRUE(copy);
        // The address difference gives the copy's position in the vector, 0 for the first press
        // and 1 for the second.
        EXPECT_TRUE(repaired(*copy)) << "copy " << (&copy - m.maps->listMaps.data());
    }
}

// A press on a folder with models takes over from a running load, but one without models must not,
// or the running load would lose its count.
TEST(ModMapSystem, AnEmptyFolderPressedDuringALoadLeavesItsCountsAndText) {
    ModsWorld w(true);
    auto& fake = static_cast<engine::FakeModelLoader&>(w.loader());
    fake.setManual(true);
    writeFile(w.data("Mapas/a/a1.fbx"), std::string("x"));
    writeFile(w.data("Mapas/a/a2.fbx"), std::string("x"));
    // The folder needs no model to get a card; this text file only makes sure that something other
    // than an .fbx is in it.
    writeFile(w.data("Mapas/b_vazio/leiame.txt"), std::string("no models"));
    auto m = buildMaps(w);
    auto cards = live(*m.cards);
    ASSERT_EQ(cards.size(), 2u);
    cards[0]->find("ImageMapa")->getComponent<engine::Button>()->onClick.invoke();
    ASSERT_TRUE(fake.finish(w.data("Mapas/a/a1.fbx").string()));
    w.runFrames(2);
    EXPECT_EQ(m.progress->text(), "Carregando mapas... 1/2");

    cards[1]->find("ImageMapa")->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(w.log().contains("[MOD] Nenhum arquivo .fbx em: " + w.data("Mapas/b_vazio").string()));
    // Still the two files of "a": the press was logged but changed neither the counts nor the
    // text.
    EXPECT_EQ(m.maps->totalArquivos, 2);
    EXPECT_EQ(m.maps->arquivosCarregados, 1);
    EXPECT_EQ(m.progress->text(), "Carregando mapas... 1/2");
    ASSERT_TRUE(fake.finish(w.data("Mapas/a/a2.fbx").string()));
    w.runFrames(2);
    // Reaching 2/2 shows that the first load was still the current one after the press in between.
    EXPECT_EQ(m.progress->text(), "Carregando mapas... 2/2");
    EXPECT_EQ(m.maps->arquivosCarregados, 2);
    EXPECT_TRUE(w.log().contains("[MOD] Todos os arquivos foram carregados!"));

    // With nothing running, an empty folder shows its own zero counts.
    cards[1]->find("ImageMapa")->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(m.maps->totalArquivos, 0);
    EXPECT_EQ(m.maps->arquivosCarregados, 0);
    // The counts drop to zero, but the text keeps the last load's result.
    EXPECT_EQ(m.progress->text(), "Carregando mapas... 2/2");
}

// Calls the set-up directly on a hand-built map whose distances lie right at the limit, so that
// the limit itself and the rule for node names can be told apart.
TEST(MapSettings, LinksNodesAtMostTenUnitsApartBothWays) {
    ModsWorld w;
    engine::Ref<game::MapSettings> settings;
    engine::Ref<engine::GameObject> root;
    w.load([&](engine::Scene& s) {
        settings = ModsWorld::object(s, "MapSettings").addComponent<game::MapSettings>();
        settings->gps = ModsWorld::object(s, "GPS").addComponent<game::GPS>();
        // A node left from an earlier map. It has to go, or the child count below would be 4 and
        // not 3.
        ModsWorld::object(s, "OldNode", &settings->gps->gameObject());
        root = &ModsWorld::object(s, "Mapa");
        auto& a = ModsWorld::object(s, "PointA", root.get());
        ModsWorld::object(s, "Arvore", &a);  // a tree below a node
        // Exactly 10 from PointA: the limit itself still links.
        ModsWorld::object(s, "PointB", root.get()).transform().setPosition({10, 0, 0});
        // 10.01 from PointB, just past the limit, so this node ends up without neighbours.
        ModsWorld::object(s, "Points_12", root.get()).transform().setPosition({20.01f, 0, 0});
        // Only 1 unit from PointA. The name test minds upper and lower case, so this stays an
        // ordinary map object; as a node it would give PointA a second neighbour.
        ModsWorld::object(s, "point1", root.get()).transform().setPosition({0, 0, 1});
    });
    settings->mapPrefab = root;
    settings->configurarMapa();
    auto& gpsObj = settings->gps->gameObject();
    ASSERT_EQ(gpsObj.childCount(), 3u);
    auto* a = gpsObj.child(0)->getComponent<game::PointEdit>();
    auto* b = gpsObj.child(1)->getComponent<game::PointEdit>();
    auto* c = gpsObj.child(2)->getComponent<game::PointEdit>();
    EXPECT_EQ(gpsObj.child(2)->name(), "Points_12");
    ASSERT_EQ(a->neighbours.size(), 1u);
    EXPECT_EQ(a->neighbours[0].get(), b);
    ASSERT_EQ(b->neighbours.size(), 1u);
    EXPECT_EQ(b->neighbours[0].get(), a);
    EXPECT_TRUE(c->neighbours.empty());
    // The tree moved to the GPS object together with PointA, and its collider is off there too.
    EXPECT_FALSE(gpsObj.child(0)->find("Arvore")->getComponent<engine::MeshCollider>()->enabled());
    EXPECT_TRUE(root->find("point1")->getComponent<engine::MeshCollider>()->enabled());
    // The root, its four children and the tree below PointA make 6, so nodes are counted along
    // with the other objects.
    EXPECT_EQ(settings->mapComponents.size(), 6u);
    EXPECT_EQ(settings->gps->points.size(), 3u);
}

// Runs the same three objects once with a name to look for and once with none, in a new world each
// time.
TEST(MaterialDelet, RemovesObjectsWhoseMaterialNameMatches) {
    for (std::string name : {std::string("old"), std::string()}) {
        ModsWorld w;
        engine::Ref<engine::GameObject> map;
        w.load([&](engine::Scene& s) {
            map = &ModsWorld::object(s, "Mapa");
            auto mat = [](const char* n) { return std::make_shared<engine::Material>(nullptr, n); };
            ModsWorld::object(s, "Estrada", map.get()).addComponent<engine::MeshRenderer>()->setSharedMaterials(
                {mat("Road")});
            // The first slot is empty and the match sits in the second, so the search has to pass
            // over null slots and look at all of them. "Sign_old" contains "old", and a part of
            // the name is enough.
            ModsWorld::object(s, "Placa", map.get()).addComponent<engine::MeshRenderer>()->setSharedMaterials(
                {nullptr, mat("Sign_old")});
            // Differs from "old" only in case, and must stay.
            ModsWorld::object(s, "Velha", map.get()).addComponent<engine::MeshRenderer>()->setSharedMaterials(
                {mat("OLD")});
            auto* del = ModsWorld::object(s, "Limpeza").addComponent<game::MaterialDelet>();
            del->map = map;
            del->nomeMaterial = name;
        });
        // The component does its work by itself once the scene runs. The second frame lets removed
        // objects leave the child list, which is read below without a filter.
        w.runFrames(2);
        std::vector<std::string> left;
        for (size_t i = 0; i < map->childCount(); ++i) left.push_back(map->child(i)->name());
        // Without a name nothing may be removed, so all three stay, in their original order.
        auto expected = name.empty() ? std::vector<std::string>{"Estrada", "Placa", "Velha"}
                                     : std::vector<std::string>{"Estrada", "Velha"};
        EXPECT_EQ(left, expected);
    }
}
