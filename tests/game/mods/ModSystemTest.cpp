/*
 * Runs the mod import from the press on the dealership button to the filled truck menu, on files
 * each test writes into its world's Mods folder. build wires the menus, catalogue, trailer loader
 * and truck selection together; the press makes ModSystem scan for .fbx files, add a template to
 * listVehicles for each one that loads, reset the unlock flags and make the cards. Files must be
 * written before the press, because the scan is not repeated once it has finished. One test uses a
 * fake loader and releases its completions by hand. The price parser and the material repair are
 * called directly.
 */
#include <gtest/gtest.h>

#include "engine/assets/FakeModelLoader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/mods/AutoFixMaterials.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModDataFile.h"
#include "game/mods/ModSystem.h"
#include "game/mods/PastaRefMod.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Languages.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/mods/ModsFixture.h"

using namespace mods_test;

namespace {

// The truck catalogue with its menus, a built-in template with catalogue data and one without.
struct Dealership {
    engine::Ref<game::ModSystem> mod;
    engine::Ref<game::LoadReboque> trailers;
    engine::Ref<game::SelecaoCarro> selecao;
    engine::Ref<game::HUDGame> hud;
    engine::Ref<engine::GameObject> cards;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Canvas> loading;
};

// Without built-ins the catalogue starts empty. With them it holds two entries, and
// builtInWithData decides whether Scania has catalogue data; SemDados has none in either case, so
// it takes a place in listVehicles but gets no card.
Dealership build(ModsWorld& w, bool builtInWithData = true, bool builtIns = true) {
    Dealership d;
    w.load([&](engine::Scene& s) {
        auto& menus = ModsWorld::object(s, "Menus");
        auto& hudObj = ModsWorld::object(s, "HUD");
        auto* hud = hudObj.addComponent<game::HUDGame>();
        hud->menuPrincipal = &ModsWorld::object(s, "MenuPrincipal", &menus);
        hud->menuConcessionaria = &ModsWorld::object(s, "Concessionaria", &menus);
        hud->menu1 = &ModsWorld::object(s, "Menu1", &menus);
        hud->menu2 = &ModsWorld::object(s, "Menu2", &menus);
        hud->menuConcessionaria->setActive(false);
        hud->IniciarCarregamentoMods = &ModsWorld::widget<engine::Button>(s, "Concessionaria", hud->menuPrincipal.get());
        auto& loading = ModsWorld::object(s, "Loading");
        d.loading = loading.addComponent<engine::Canvas>();
        d.loading->setEnabled(false);
        hud->loading = &loading;
        auto* lang = hudObj.addComponent<game::Languages>();
        lang->portugues = true;

        auto* mod = ModsWorld::object(s, "ModSystem").addComponent<game::ModSystem>();
        mod->hud = hud;
        mod->lang = lang;
        mod->spawnMap = &ModsWorld::object(s, "SpawnMap");
        // A place away from the origin, so that a template left at a default position would fail
        // the check.
        mod->spawnMap->transform().setPosition({5, 0, 7});
        mod->listaContainer = &ModsWorld::object(s, "Cards", hud->menuConcessionaria.get());
        mod->cardPrefab = &ModsWorld::card(s, "", "", "TruckImage");
        mod->txtProgresso = &ModsWorld::widget<engine::Text>(s, "Progresso", &loading);
        if (builtIns) {
            auto& builtIn = ModsWorld::object(s, "Scania");
            if (builtInWithData) builtIn.addComponent<game::DadosCaminhao>()->nome = "Scania";
            mod->listVehicles.emplace_back(&builtIn);
            mod->listVehicles.emplace_back(&ModsWorld::object(s, "SemDados"));
        }
        auto* trailers = ModsWorld::object(s, "LoadReboque").addComponent<game::LoadReboque>();
        trailers->hud = hud;
        mod->loadCarretinha = trailers;
        auto* selecao = ModsWorld::object(s, "Selecao").addComponent<game::SelecaoCarro>();
        selecao->mod = mod;
        selecao->spawnPosition = &ModsWorld::object(s, "Vitrine");
        mod->selecao = selecao;
        d = {mod, trailers, selecao, hud, mod->listaContainer, mod->txtProgresso, d.loading};
    });
    w.runFrames(1);
    return d;
}

// An object marked for destruction can still be among the children, so a plain childCount could
// include cards that are on their way out.
int liveChildren(engine::GameObject& o) {
    int n = 0;
    for (size_t i = 0; i < o.childCount(); ++i) n += o.child(i)->destroying() ? 0 : 1;
    return n;
}

// A failed ASSERT leaves only this helper, as usual in GoogleTest, and the test goes on. One more
// frame runs after carregando falls, before the menus and cards are looked at.
void pressDealership(ModsWorld& w, Dealership& d) {
    d.hud->IniciarCarregamentoMods->onClick.invoke();
    ASSERT_TRUE(w.runUntil([&] { return !d.mod->carregando(); }, 1e5));
    w.runFrames(1);
}

}  // namespace

// Three of the four model files count: truck.fbx, nested/other.fbx and the one under __MACOSX;
// UPPER.FBX is passed over for the case of its extension. One of the three fails, which leaves two
// templates beside the two built-ins and a catalogue of four.
TEST(ModSystem, ImportsEveryFbxAsTemplateWithItsFolderData) {
    ModsWorld w;
    writeFile(w.data("Mods/truck1/truck.fbx"), fbx("truck"));
    // The name is on the first line and the price on the second, here with a point for thousands
    // and a comma for decimals, so 1500.5; the third line is ignored.
    writeFile(w.data("Mods/truck1/dadosCaminhao.txt"), std::string("Volvo FH\r\n1.500,50\r\nignored"));
    writeFile(w.data("Mods/truck1/Preview.png"), png(64, 32));
    writeFile(w.data("Mods/truck1/nested/other.fbx"), fbx("truck"));
    writeFile(w.data("Mods/truck1/nested/dadosCaminhao.txt"), std::string("Só nome"));
    writeFile(w.data("Mods/truck1/UPPER.FBX"), fbx("truck"));
    writeFile(w.data("Mods/__MACOSX/truck1/._truck.fbx"), std::string("resource fork"));
    auto d = build(w);
    pressDealership(w, d);

    EXPECT_EQ(d.mod->totalArquivos, 3);  // the "__MACOSX" copy is counted and fails
    EXPECT_EQ(d.mod->arquivosCarregados, 3);
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/__MACOSX")));
    ASSERT_EQ(d.mod->listVehicles.size(), 4u);
    EXPECT_EQ(d.mod->listVehicles[0]->name(), "Scania");  // built-in templates first
    std::map<std::string, game::DadosCaminhao*> byName;
    // Loads may finish in either order, so the two imports in places 2 and 3 are looked up by
    // name.
    for (size_t i = 2; i < 4; ++i) {
        auto* t = d.mod->listVehicles[i].get();
        byName[t->name()] = t->getComponent<game::DadosCaminhao>();
        EXPECT_EQ(t->transform().position(), (engine::Vec3{5, 0, 7}));
        auto* pasta = t->getComponent<game::PastaRefMod>();
        ASSERT_TRUE(pasta);
        EXPECT_EQ(pasta->localPasta, engine::Files::folderOf(t->name() == "truck" ? w.data("Mods/truck1/truck.fbx")
                                                                                 : w.data("Mods/truck1/nested/other.fbx")));
    }
    ASSERT_TRUE(byName["truck"] && byName["other"]);
    EXPECT_EQ(byName["truck"]->nome, "Volvo FH");
    EXPECT_FLOAT_EQ(byName["truck"]->precoCaminhao, 1500.5f);
    ASSERT_TRUE(byName["truck"]->img);
    EXPECT_EQ(byName["truck"]->img->texture()->width(), 64);
    EXPECT_EQ(byName["other"]->nome, "");  // a name alone is not taken
    EXPECT_FALSE(byName["other"]->img);

    EXPECT_TRUE(w.log().contains("[MOD] Todos os arquivos foram carregados!"));
    EXPECT_EQ(d.progress->text(), "Carregando Veículos... 3/3");
    EXPECT_FALSE(d.progress->gameObject().activeSelf());
    EXPECT_FALSE(d.loading->enabled());
    EXPECT_TRUE(d.mod->modsCarregados);
    EXPECT_TRUE(d.hud->menuConcessionaria->activeSelf());
    EXPECT_FALSE(d.hud->menuPrincipal->activeSelf());
    EXPECT_EQ(d.selecao->isDesbloqueado, std::vector<bool>(4, false));
    // Scania, truck and other have the component, even though other's name is empty; SemDados
    // lacks it and has no card.
    EXPECT_EQ(liveChildren(*d.cards), 3);  // every entry with catalogue data
    EXPECT_TRUE(d.trailers->modsCarregados || w.log().contains("Mods não disponíveis"));

    // At most once per run: a second press only shows the dealership.
    writeFile(w.data("Mods/late/late.fbx"), fbx("truck"));
    d.hud->menuConcessionaria->setActive(false);
    d.hud->IniciarCarregamentoMods->onClick.invoke();
    w.runFrames(3);
    EXPECT_TRUE(d.hud->menuConcessionaria->activeSelf());
    EXPECT_EQ(d.mod->listVehicles.size(), 4u);
}

TEST(ModSystem, CardPressShowsACopyOfItsTruck) {
    ModsWorld w;
    writeFile(w.data("Mods/truck1/truck.fbx"), fbx("truck"));
    writeFile(w.data("Mods/truck1/dadosCaminhao.txt"), std::string("Volvo\n10"));
    auto d = build(w);
    pressDealership(w, d);
    ASSERT_EQ(liveChildren(*d.cards), 2);
    // Cards and catalogue do not share their numbering: SemDados has no card, so the last of the
    // two cards stands for catalogue index 2, and the press has to carry that index.
    auto* card = d.cards->child(d.cards->childCount() - 1);
    card->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(d.selecao->indexVehicle, 2);
    ASSERT_TRUE(d.selecao->vehiclePrefab);
    EXPECT_EQ(d.selecao->vehiclePrefab->name(), "truck");
    EXPECT_NE(d.selecao->vehiclePrefab.get(), d.mod->listVehicles[2].get());
    EXPECT_TRUE(d.selecao->vehiclePrefab->getComponent<game::DadosCaminhao>());
}

TEST(ModSystem, NoModelsOpensTheDealershipAtOnce) {
    ModsWorld w;
    auto d = build(w);
    // A leftover flag of the wrong length and value, so the check below shows that the list is
    // made anew with two locked entries. No frame runs after the press, as nothing has to be
    // loaded.
    d.selecao->isDesbloqueado = {true};
    d.hud->IniciarCarregamentoMods->onClick.invoke();
    EXPECT_FALSE(d.loading->enabled());
    EXPECT_TRUE(d.mod->modsCarregados);
    EXPECT_TRUE(d.hud->menuConcessionaria->activeSelf());
    EXPECT_EQ(d.selecao->isDesbloqueado, std::vector<bool>(2, false));
}

TEST(ModSystem, EmptyCatalogueOrVanishedFolderShowsTheMainMenuAgain) {
    // Both cases begin with an empty catalogue. An existing empty folder logs that no mods are
    // available; a missing one is created again, without that line. Neither sets modsCarregados,
    // and the main menu stays in front.
    for (bool vanish : {false, true}) {
        ModsWorld w;
        auto d = build(w, true, false);
        if (vanish) fs::remove_all(w.data("Mods"));
        d.hud->IniciarCarregamentoMods->onClick.invoke();
        EXPECT_TRUE(d.hud->menuPrincipal->activeSelf()) << vanish;
        EXPECT_FALSE(d.hud->menuConcessionaria->activeSelf()) << vanish;
        EXPECT_FALSE(d.mod->modsCarregados);
        EXPECT_TRUE(engine::Files::isFolder(w.data("Mods"))) << vanish;
        EXPECT_EQ(w.log().contains("Mods não disponíveis"), !vanish);
    }
}

TEST(ModSystem, CatalogueFollowsCompletionOrderAndAPressDuringTheScanDoesNothing) {
    ModsWorld w(true);
    auto& fake = static_cast<engine::FakeModelLoader&>(w.loader());
    // In manual mode a load stays pending until finish is called for its path, which gives the
    // test control over the order. The cast above depends on the world having been built with
    // true.
    fake.setManual(true);
    for (auto name : {"a", "b", "c", "d"})
        writeFile(w.data(std::string("Mods/") + name + "/" + name + ".fbx"), std::string("x"));
    auto d = build(w, false);
    d.hud->IniciarCarregamentoMods->onClick.invoke();
    EXPECT_TRUE(d.loading->enabled());
    // Pressed while four loads are pending: a second scan would bring the requests to eight.
    d.hud->IniciarCarregamentoMods->onClick.invoke();
    EXPECT_EQ(fake.requested().size(), 4u);
    engine::FakeModelLoader::Script failing;
    failing.fail = true;
    fake.script(w.data("Mods/a/a.fbx").string(), failing);
    fake.script(w.data("Mods/d/d.fbx").string(), failing);
    // Each report counts one file; a failed one is counted without touching the progress line.
    struct Step {
        const char* file;
        int counted;
        const char* progress;
    } steps[] = {{"c", 1, "Carregando Veículos... 1/4"},
                 {"a", 2, "Carregando Veículos... 1/4"},
                 {"b", 3, "Carregando Veículos... 3/4"}};
    // The text shows the counter as it stood at the last success: c gives 1/4, a fails and leaves
    // 1/4 while the counter goes to 2, and b then jumps to 3/4.
    for (const auto& step : steps) {
        ASSERT_TRUE(fake.finish(w.data(std::string("Mods/") + step.file + "/" + step.file + ".fbx").string()));
        w.runFrames(2);
        EXPECT_EQ(d.mod->arquivosCarregados, step.counted) << step.file;
        EXPECT_EQ(d.progress->text(), step.progress) << step.file;
        EXPECT_TRUE(d.loading->enabled()) << step.file;
    }
    // The end of the import hangs on the count reaching four, not on a success, so a failing last
    // file still closes the loading canvas.
    ASSERT_TRUE(fake.finish(w.data("Mods/d/d.fbx").string()));  // the last file fails
    w.runFrames(2);
    EXPECT_FALSE(d.loading->enabled());
    EXPECT_EQ(d.mod->arquivosCarregados, 4);
    ASSERT_EQ(d.mod->listVehicles.size(), 4u);
    EXPECT_EQ(d.mod->listVehicles[2]->name(), "c");
    EXPECT_EQ(d.mod->listVehicles[3]->name(), "b");
    EXPECT_EQ(d.selecao->isDesbloqueado.size(), 4u);
}

// Even with a model in the folder this path lists the built-ins alone and sets modsCarregados, so
// the later press finds the import done and just opens the menu: two entries, and one card for
// Scania.
TEST(ModSystem, ProfileCreationListsTheBuiltInCatalogue) {
    ModsWorld w;
    writeFile(w.data("Mods/truck1/truck.fbx"), fbx("truck"));
    auto d = build(w);
    d.mod->ativarConcessionariaProfile();
    EXPECT_TRUE(d.mod->modsCarregados);
    EXPECT_EQ(d.selecao->isDesbloqueado.size(), 2u);
    w.runFrames(1);
    EXPECT_EQ(liveChildren(*d.cards), 1);
    d.hud->IniciarCarregamentoMods->onClick.invoke();
    w.runFrames(3);
    EXPECT_EQ(d.mod->listVehicles.size(), 2u);
    EXPECT_TRUE(d.hud->menuConcessionaria->activeSelf());
}

TEST(ModDataFile, PricesInTheDeviceNumberFormat) {
    // In pt-BR the point only groups digits, so 1.5 reads as 15. A negative price and 1e39, which
    // is beyond the float range of about 3.4e38, become 0, while a line without a number gives no
    // price at all.
    struct Row {
        const char* culture;
        const char* line;
        std::optional<float> price;
    } rows[] = {
        {"pt-BR", "1.500,50", 1500.5f}, {"pt-BR", " 250000 ", 250000.0f}, {"pt-BR", "1.5", 15.0f},
        {"en-US", "1,500.50", 1500.5f}, {"en-US", "99.9", 99.9f},          {"en-US", "abc", std::nullopt},
        {"en-US", "-5", 0.0f},          {"en-US", "1e39", 0.0f},          {"pt-BR", "", std::nullopt},
    };
    for (auto& r : rows) {
        auto format = *engine::NumberFormat::byName(r.culture);
        EXPECT_EQ(game::ModDataFile::parsePrice(r.line, format), r.price) << r.culture << " " << r.line;
    }
}

TEST(AutoFixMaterials, ReplacesEmptyShaderlessAndErrorSlots) {
    ModsWorld w;
    engine::Ref<engine::GameObject> root;
    w.load([&](engine::Scene& s) { root = &ModsWorld::object(s, "Model"); });
    auto& child = ModsWorld::object(w.scene(), "Hidden", root.get());
    // The repair has to reach renderers on inactive children too.
    child.setActive(false);
    auto* r = child.addComponent<engine::MeshRenderer>();
    auto good = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kStandard), "Good");
    r->setSharedMaterials({nullptr, std::make_shared<engine::Material>(nullptr, "NoShader"),
                           std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kError), "Err"),
                           good});
    // The result is the number of slots replaced: the null one, the one without a shader and the
    // one with the error shader. The good one is not counted and keeps its material.
    EXPECT_EQ(game::autoFixMaterials(*root), 3);
    auto slots = r->sharedMaterials();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(slots[size_t(i)]);
        EXPECT_EQ(slots[size_t(i)]->shader->name(), "VESK/Custom/StandardAlpha");
    }
    // Repaired slots 0 and 1 hold separate materials, so changing one does not alter the other.
    EXPECT_NE(slots[0], slots[1]);
    EXPECT_EQ(slots[3], good);
}
