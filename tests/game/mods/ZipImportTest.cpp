#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "game/mods/ContentFolders.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModMapSystem.h"
#include "game/mods/ModSystem.h"
#include "game/mods/VkCaminhao.h"
#include "game/mods/VkMap.h"
#include "tests/game/mods/ModsFixture.h"

using namespace mods_test;

namespace {

struct ImportMenu {
    engine::Ref<game::VkCaminhao> manager;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> pick;
};

ImportMenu buildMenu(ModsWorld& w) {
    ImportMenu m;
    w.load([&](engine::Scene& s) {
        auto& panel = ModsWorld::object(s, "ImportarCaminhao");
        auto& container = ModsWorld::object(s, "Lista", &panel);
        auto& card = ModsWorld::card(s, "NomeDaPasta", "BtnExcluir");
        auto* vk = panel.addComponent<game::VkCaminhao>();
        vk->listaContainer = &container;
        vk->cardPrefab = &card;
        vk->_progressText = &ModsWorld::widget<engine::Text>(s, "Status", &panel);
        vk->fileBrowserButton = &ModsWorld::widget<engine::Button>(s, "Importar", &panel);
        m = {vk, &container, vk->_progressText, vk->fileBrowserButton};
    });
    w.runFrames(1);
    return m;
}

std::vector<std::string> cardNames(ImportMenu& m) {
    std::vector<std::string> names;
    for (size_t i = 0; i < m.container->childCount(); ++i)
        if (!m.container->child(i)->destroying()) names.push_back(ModsWorld::label(*m.container->child(i), "NomeDaPasta"));
    return names;
}

// Picks `path` in the import menu and runs the frames the pick and the extraction take.
void pick(ModsWorld& w, ImportMenu& m, std::optional<std::string> path) {
    w.picker().pushAnswer(std::move(path));
    m.pick->onClick.invoke();
    w.runFrames(4);
}

}  // namespace

TEST(ContentFolders, LoadersCreateFoldersAndEmptyNomedia) {
    ModsWorld w;
    writeFile(w.data("Mods/.nomedia"), std::string("old content"));
    w.load([&](engine::Scene& s) {
        ModsWorld::object(s, "Mods").addComponent<game::ModSystem>();
        ModsWorld::object(s, "Reboques").addComponent<game::LoadReboque>();
        ModsWorld::object(s, "Mapas").addComponent<game::ModMapSystem>();
    });
    for (auto folder : {"Mods", "Reboques", "Mapas"}) {
        auto nomedia = w.data(folder) / ".nomedia";
        ASSERT_TRUE(engine::Files::isFile(nomedia)) << folder;
        EXPECT_EQ(engine::Files::readAllText(nomedia).value_or("?"), "") << folder;
    }
}

TEST(ContentFolders, PlainFolderNames) {
    struct Row {
        const char* name;
        bool plain;
    } rows[] = {{"truck1", true}, {"Meu Caminhão", true}, {"", false}, {".", false}, {"..", false},
                {"a/b", false},   {"a\\b", false},       {"/abs", false}, {"..x", true}};
    for (auto& r : rows) {
        EXPECT_EQ(game::ContentFolders::isPlainFolderName(r.name), r.plain) << r.name;
        EXPECT_EQ(game::ContentFolders::child("/data/Mods", r.name).has_value(), r.plain) << r.name;
    }
}

TEST(VkCaminhao, ImportsListsAndDeletes) {
    ModsWorld w;
    auto m = buildMenu(w);
    EXPECT_TRUE(engine::Files::isFolder(w.data("Mods")));
    EXPECT_EQ(m.status->text(), "");
    EXPECT_TRUE(cardNames(m).empty());

    auto zip = w.data("picked/truck1.zip");
    fs::create_directories(zip.parent_path());
    ASSERT_TRUE(writeZip(zip, {{"truck1/truck.fbx", fbx("truck")}, {"truck1/dadosCaminhao.txt", engine::toBytes("T\n1")}}));
    pick(w, m, zip.string());
    EXPECT_EQ(m.status->text(), "Caminhão truck1 importado com sucesso!");
    EXPECT_TRUE(w.log().contains("Caminhão extraído para: " + w.data("Mods/truck1").string()));
    EXPECT_TRUE(engine::Files::isFile(w.data("Mods/truck1/truck1/truck.fbx")));
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
    // Nothing is left of the staging folder.
    EXPECT_TRUE(engine::Files::subFolders(w.data(".import-staging")).empty());

    // Files lying directly in the folder get no card.
    writeFile(w.data("Mods/loose.txt"), std::string("x"));
    auto* card = m.container->child(m.container->childCount() - 1);
    ModsWorld::object(w.scene(), "unused");
    card->find("BtnExcluir")->getComponent<engine::Button>()->onClick.invoke();
    w.runFrames(1);
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/truck1")));
    EXPECT_TRUE(w.log().contains("Caminhao deletado: " + w.data("Mods/truck1").string()));
    EXPECT_TRUE(cardNames(m).empty());
}

TEST(VkCaminhao, PickedFileChecks) {
    ModsWorld w;
    auto m = buildMenu(w);
    auto dir = w.data("picked");
    fs::create_directories(dir);
    ASSERT_TRUE(writeZip(dir / "Pack.ZIP", {{"a.txt", engine::toBytes("a")}}));
    writeFile(dir / "pack.rar", std::string("rar"));
    writeFile(dir / "fake.zip", std::string("not a zip"));
    ASSERT_TRUE(writeZip(dir / "..zip", {{"a.txt", engine::toBytes("a")}}));
    ASSERT_TRUE(writeZip(dir / ".ZIP", {{"a.txt", engine::toBytes("a")}}));
    ASSERT_TRUE(writeZip(dir / "evil.zip", {{"../evil.txt", engine::toBytes("x")}}));

    struct Row {
        std::optional<std::string> path;
        std::string status;
    } rows[] = {
        {std::nullopt, ""},
        {"", ""},
        {(dir / "pack.rar").string(), "Selecione apenas arquivos ZIP!"},
        {(dir / "Pack.ZIP").string(), "Caminhão Pack importado com sucesso!"},
        {(dir / "missing.zip").string(), "Arquivo ZIP não encontrado."},
        {(dir / "fake.zip").string(), "Erro ao importar caminhão."},
        {(dir / "..zip").string(), "Erro ao importar caminhão."},
        {(dir / ".ZIP").string(), "Erro ao importar caminhão."},
        {(dir / "evil.zip").string(), "Erro ao importar caminhão."},
    };
    for (auto& r : rows) {
        m.status->setText("");
        pick(w, m, r.path);
        EXPECT_EQ(m.status->text(), r.status) << r.path.value_or("<cancel>");
    }
    EXPECT_TRUE(w.log().contains("Nenhum arquivo selecionado."));
    EXPECT_TRUE(w.log().contains("Arquivo selecionado não é ZIP: " + (dir / "pack.rar").string()));
    EXPECT_TRUE(engine::Files::isFile(w.data("Mods/Pack/a.txt")));
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/evil")));
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/evil.txt")));
    EXPECT_FALSE(engine::Files::exists(w.data("evil.txt")));
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"Pack"});
}

TEST(VkCaminhao, ReimportReplacesAndFailedReimportKeepsTheOldMod) {
    ModsWorld w;
    auto m = buildMenu(w);
    auto zip = w.data("picked/truck1.zip");
    fs::create_directories(zip.parent_path());
    ASSERT_TRUE(writeZip(zip, {{"first.txt", engine::toBytes("1")}}));
    pick(w, m, zip.string());
    ASSERT_TRUE(writeZip(zip, {{"second.txt", engine::toBytes("2")}}));
    pick(w, m, zip.string());
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/truck1/first.txt")));
    EXPECT_TRUE(engine::Files::isFile(w.data("Mods/truck1/second.txt")));

    writeFile(zip, std::string("broken archive"));
    pick(w, m, zip.string());
    EXPECT_EQ(m.status->text(), "Erro ao importar caminhão.");
    EXPECT_TRUE(engine::Files::isFile(w.data("Mods/truck1/second.txt")));
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
}

TEST(VkMap, DeleteRefusesNamesOutsideItsFolder) {
    ModsWorld w;
    writeFile(w.data("keep/file.txt"), std::string("x"));
    engine::Ref<game::VkMap> vk;
    w.load([&](engine::Scene& s) { vk = ModsWorld::object(s, "Mapas").addComponent<game::VkMap>(); });
    w.runFrames(1);
    for (auto name : {"..", "../keep", "", "."}) vk->ExcluirMapa(name);
    EXPECT_TRUE(engine::Files::isFile(w.data("keep/file.txt")));
    EXPECT_TRUE(engine::Files::isFolder(w.data("Mapas")));
}
