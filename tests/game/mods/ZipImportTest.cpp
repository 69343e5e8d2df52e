/*
 * Checks how mod archives and folders get into, are listed from and leave the content folders
 * Mods, Reboques and Mapas. The import tests build a small menu scene in a ModsWorld, queue a file
 * path as the picker's answer, click the import button and run frames. They then compare the
 * status line, the cards in the list and the files on disk. A recurring rule is that a failed
 * import leaves the earlier mod usable and that unfinished extractions in .import-staging never
 * show up as mods. The remaining tests cover folder names, the .nomedia files, map deletion and
 * the clearing of old staging at start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "game/mods/ContentFolders.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModMapSystem.h"
#include "game/mods/ModelBatch.h"
#include "game/mods/ModSystem.h"
#include "game/mods/VkCaminhao.h"
#include "game/mods/VkMap.h"
#include "tests/game/mods/ModsFixture.h"

using namespace mods_test;

namespace {

// References into the scene that buildMenu loads, so the ModsWorld that holds the scene must
// outlive their use.
struct ImportMenu {
    engine::Ref<game::VkCaminhao> manager;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> pick;
};

// Wires a VkCaminhao to the widgets it needs and runs one frame. By the time this returns, the
// tests expect the Mods folder to exist, staging left there earlier to be gone and mods already on
// disk to have cards. Files meant to be present at start must therefore be written before this
// call.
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

// Reads the label of each live card in child order. A destroyed card can still be counted among
// the children, so those marked as destroying are skipped; otherwise a deleted or relisted mod
// could show up as an extra name.
std::vector<std::string> cardNames(ImportMenu& m) {
    std::vector<std::string> names;
    for (size_t i = 0; i < m.container->childCount(); ++i)
        if (!m.container->child(i)->destroying()) names.push_back(ModsWorld::label(*m.container->child(i), "NomeDaPasta"));
    return names;
}

// Picks `path` in the import menu and runs the frames the pick and the extraction take.
void pick(ModsWorld& w, ImportMenu& m, std::optional<std::string> path) {
    // The answer has to be queued before the click that asks for it. An empty optional stands for
    // a cancelled picker, which differs from a picker that returns an empty string.
    w.picker().pushAnswer(std::move(path));
    m.pick->onClick.invoke();
    w.runFrames(4);
}

}  // namespace

TEST(ContentFolders, LoadersCreateFoldersAndEmptyNomedia) {
    ModsWorld w;
    // The file starts with content so that the test proves it gets emptied, not merely created
    // when absent.
    writeFile(w.data("Mods/.nomedia"), std::string("old content"));
    w.load([&](engine::Scene& s) {
        ModsWorld::object(s, "Mods").addComponent<game::ModSystem>();
        ModsWorld::object(s, "Reboques").addComponent<game::LoadReboque>();
        ModsWorld::object(s, "Mapas").addComponent<game::ModMapSystem>();
    });
    // No frame is run here, so the loaders must have prepared their folders by the time load
    // returns.
    for (auto folder : {"Mods", "Reboques", "Mapas"}) {
        auto nomedia = w.data(folder) / ".nomedia";
        ASSERT_TRUE(engine::Files::isFile(nomedia)) << folder;
        // The fallback "?" keeps a failed read from passing as an empty file.
        EXPECT_EQ(engine::Files::readAllText(nomedia).valueOr("?"), "") << folder;
    }
}

TEST(ContentFolders, PlainFolderNames) {
    struct Row {
        const char* name;
        bool plain;
    } rows[] = {{"truck1", true}, {"Meu Caminhão", true}, {"", false}, {".", false}, {"..", false},
                {"a/b", false},   {"a\\b", false},       {"/abs", false}, {"..x", true}};
    // For these rows child gives a path exactly when the name is plain. Two dots are refused only
    // as the whole name: ".." fails but "..x" passes, since it cannot climb to the parent.
    for (auto& r : rows) {
        EXPECT_EQ(game::ContentFolders::isPlainFolderName(r.name), r.plain) << r.name;
        EXPECT_EQ(game::ContentFolders::child("/data/Mods", r.name).has_value(), r.plain) << r.name;
    }
    // A plain name, but the staging's: no mod goes there.
    EXPECT_FALSE(game::ContentFolders::child("/data/Mods", ".import-staging"));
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
    // The archive's own top folder is kept below the folder named after the zip, hence truck1
    // twice: truck1.zip holding truck1/truck.fbx ends up as Mods/truck1/truck1/truck.fbx.
    EXPECT_TRUE(engine::Files::isFile(w.data("Mods/truck1/truck1/truck.fbx")));
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
    // Nothing is left of the staging folder.
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/.import-staging")));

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
    // The upper-case extension must still count as ZIP, while the folder name keeps its case:
    // Pack.ZIP becomes Mods/Pack.
    ASSERT_TRUE(writeZip(dir / "Pack.ZIP", {{"a.txt", engine::toBytes("a")}}));
    writeFile(dir / "pack.rar", std::string("rar"));
    writeFile(dir / "fake.zip", std::string("not a zip"));
    // Without the four characters of the extension, "..zip" leaves "." and ".ZIP" below leaves an
    // empty name. Neither is a plain folder name, so both imports must fail although the archives
    // themselves are valid.
    ASSERT_TRUE(writeZip(dir / "..zip", {{"a.txt", engine::toBytes("a")}}));
    ASSERT_TRUE(writeZip(dir / ".ZIP", {{"a.txt", engine::toBytes("a")}}));
    // The entry climbs one level above the folder it is extracted to. The import must fail as a
    // whole, and the checks after the loop look for the file both in Mods and in the data folder.
    ASSERT_TRUE(writeZip(dir / "evil.zip", {{"../evil.txt", engine::toBytes("x")}}));
    ASSERT_TRUE(writeZip(dir / ".import-staging.zip", {{"a.txt", engine::toBytes("a")}}));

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
        {(dir / ".import-staging.zip").string(), "Erro ao importar caminhão."},
    };
    for (auto& r : rows) {
        // The rows share one menu, and several in a row expect the same error. Clearing the text
        // first makes each row prove its own message, and lets the cancelled picks prove that they
        // write none.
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
    // Failed rows run after the good one, so this also shows that they neither add a card nor
    // remove Pack.
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"Pack"});
}

TEST(VkCaminhao, ReimportReplacesAndFailedReimportKeepsTheOldMod) {
    ModsWorld w;
    auto m = buildMenu(w);
    auto zip = w.data("picked/truck1.zip");
    fs::create_directories(zip.parent_path());
    ASSERT_TRUE(writeZip(zip, {{"first.txt", engine::toBytes("1")}}));
    pick(w, m, zip.string());
    // Rewriting the same path keeps the mod name truck1, so the second pick is a replacement.
    // first.txt must vanish, as a merge of both archives would leave files the new version no
    // longer has.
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
    // Seen from Mapas, ".." is the data folder, "../keep" a sibling, and "" and "." are Mapas
    // itself. Deleting any of them would remove more than one map, so both folders must survive.
    for (auto name : {"..", "../keep", "", "."}) vk->ExcluirMapa(name);
    EXPECT_TRUE(engine::Files::isFile(w.data("keep/file.txt")));
    EXPECT_TRUE(engine::Files::isFolder(w.data("Mapas")));
}

namespace {

// A folder made for a test and removed with it, under `parent`.
class MadeFolder {
public:
    explicit MadeFolder(const fs::path& parent) {
        std::string pattern = (parent / "modsfolder-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer. On
        // failure it returns null and path_ stays empty, which callers must check before using the
        // folder.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~MadeFolder() {
        // The error_code overload reports a failed removal without throwing, as an exception must
        // not leave a destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // Two copies would share one folder, and the first to be destroyed would delete it under the
    // other.
    MadeFolder(const MadeFolder&) = delete;
    MadeFolder& operator=(const MadeFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Gives the id of the file system that holds the path, or dev_t(-1) if stat fails. Equal ids mean
// the same file system.
dev_t deviceOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// Imports `zip` holding one file `entry` and says the status line.
std::string importOne(ModsWorld& w, ImportMenu& m, const fs::path& zip, const std::string& entry) {
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // returning a string. The entry's name doubles as its content.
    EXPECT_TRUE(writeZip(zip, {{entry, engine::toBytes(entry)}}));
    pick(w, m, zip.string());
    return m.status->text();
}

}  // namespace

// The content folder may be a link to another folder, on another disk too: an import is extracted on the disk
// that holds the mods, so the replacing rename never crosses disks.
TEST(VkCaminhao, ImportsIntoAContentFolderThatLinksElsewhere) {
    struct Row {
        std::string what;
        fs::path parent;
    };
    std::vector<Row> rows{{"linked folder on the same disk", fs::temp_directory_path()}};
    // A memory file system is another disk for rename; the row runs where there is one.
    if (engine::Files::isFolder("/dev/shm") && deviceOf("/dev/shm") != deviceOf(fs::temp_directory_path()))
        rows.push_back({"linked folder on another disk", "/dev/shm"});
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Declared before the world so that it is destroyed after it: the link's target outlives
        // the world using it.
        MadeFolder target(r.parent);
        ASSERT_FALSE(target.path().empty());
        ModsWorld w;
        // The link must exist before the menu is built, because the manager makes a real Mods
        // folder at start when there is none.
        fs::create_directory_symlink(target.path(), w.data("Mods"));
        auto m = buildMenu(w);
        auto zip = w.data("picked/truck1.zip");
        fs::create_directories(zip.parent_path());

        EXPECT_EQ(importOne(w, m, zip, "first.txt"), "Caminhão truck1 importado com sucesso!");
        EXPECT_TRUE(engine::Files::isFile(target.path() / "truck1/first.txt"));
        EXPECT_EQ(importOne(w, m, zip, "second.txt"), "Caminhão truck1 importado com sucesso!");
        EXPECT_FALSE(engine::Files::exists(target.path() / "truck1/first.txt"));
        EXPECT_TRUE(engine::Files::isFile(target.path() / "truck1/second.txt"));

        writeFile(zip, std::string("broken archive"));
        pick(w, m, zip.string());
        EXPECT_EQ(m.status->text(), "Erro ao importar caminhão.");
        EXPECT_TRUE(engine::Files::isFile(target.path() / "truck1/second.txt"));
        EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
        // Staging must be gone from both places it could have been: inside the link's target and
        // beside the link in the data folder.
        EXPECT_FALSE(engine::Files::exists(target.path() / ".import-staging"));
        EXPECT_FALSE(engine::Files::exists(w.data(".import-staging")));
    }
}

// A mod the player cannot delete wholly: a re-import never leaves half of it, nor an empty folder.
TEST(VkCaminhao, ReimportOverAModThatCannotBeDeletedLeavesAWholeMod) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: permission bits do not stop a root process's writes";
    struct Row {
        const char* lockedFolder;  // made read-only, relative to the mod
        std::string status;
        const char* kept;  // the file "truck1" holds afterwards
    } rows[] = {
        // The mod itself cannot move: the import fails and the old mod stays as it was.
        {".", "Erro ao importar caminhão.", "a/old.txt"},
        // One folder inside cannot be emptied: the new mod goes in whole, the old one stays hidden in staging.
        {"z", "Caminhão truck1 importado com sucesso!", "new.txt"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lockedFolder);
        ModsWorld w;
        writeFile(w.data("Mods/truck1/a/old.txt"), std::string("old"));
        writeFile(w.data("Mods/truck1/z/old.txt"), std::string("old"));
        auto m = buildMenu(w);
        auto locked = w.data("Mods/truck1") / r.lockedFolder;
        // Without the write bit, entries in the folder cannot be removed or renamed, while read
        // and execute still allow listing and entering it. Locking truck1 itself also stops it
        // moving to another parent, since that rewrites its ".." entry. Locking only z lets truck1
        // move but keeps z/old.txt from being deleted.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        auto zip = w.data("picked/truck1.zip");
        fs::create_directories(zip.parent_path());
        EXPECT_EQ(importOne(w, m, zip, "new.txt"), r.status);
        EXPECT_TRUE(engine::Files::isFile(w.data("Mods/truck1") / r.kept));
        bool replaced = std::string(r.kept) == "new.txt";
        // Folder a belongs to the old mod only, so it must be present exactly when the old mod was
        // kept. Finding it beside new.txt would mean a mixture of the two.
        EXPECT_EQ(engine::Files::exists(w.data("Mods/truck1/a")), !replaced);
        EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
        // Let the temporary folder go.
        for (const auto& p : fs::recursive_directory_iterator(w.data("Mods")))
            if (p.is_directory()) fs::permissions(p.path(), fs::perms::owner_all);
        // The recursive iterator visits what lies below Mods but not Mods itself, so it gets its
        // permissions back separately.
        fs::permissions(w.data("Mods"), fs::perms::owner_all);
    }
}

// Staging left by an import that was killed part-way goes at the next start; until then nothing lists or scans
// it.
TEST(ContentFolders, StaleStagingIsRemovedAtStartAndNeverListedOrScanned) {
    ModsWorld w;
    for (auto stale : {"Mods/.import-staging/1/truck.fbx", "Reboques/.import-staging/2/trailer.fbx",
                       "Mapas/.import-staging/3/map.fbx", ".import-staging/4/truck.fbx"})
        writeFile(w.data(stale), std::string("x"));
    writeFile(w.data("Mods/truck1/truck.fbx"), std::string("x"));
    // No manager has started yet and the stale staging is still on disk, so scan has to skip it by
    // itself.
    EXPECT_EQ(game::ModelBatch::scan(w.data("Mods")), std::vector<std::string>{w.data("Mods/truck1/truck.fbx").string()});

    auto m = buildMenu(w);
    EXPECT_FALSE(engine::Files::exists(w.data("Mods/.import-staging")));
    EXPECT_FALSE(engine::Files::exists(w.data(".import-staging")));
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
    // Starting the truck menu is not enough for the other two folders; their own loaders clear
    // them here.
    w.load([&](engine::Scene& s) {
        ModsWorld::object(s, "Reboques").addComponent<game::LoadReboque>();
        ModsWorld::object(s, "Mapas").addComponent<game::ModMapSystem>();
    });
    EXPECT_FALSE(engine::Files::exists(w.data("Reboques/.import-staging")));
    EXPECT_FALSE(engine::Files::exists(w.data("Mapas/.import-staging")));
    EXPECT_TRUE(w.log().contains("Removed an unfinished import: " + w.data("Mods/.import-staging").string()));

    // Staging that appears during a run is not a mod either.
    m = buildMenu(w);
    // Written after the start, so the clearing at start cannot hide it; the listing below must
    // pass over it.
    writeFile(w.data("Mods/.import-staging/5/truck.fbx"), std::string("x"));
    writeFile(w.data("Mods/.import-staging/5/__MACOSX/x"), std::string("x"));
    m.manager->ListarReboquesNaUI();
    w.runFrames(1);
    EXPECT_EQ(cardNames(m), std::vector<std::string>{"truck1"});
    EXPECT_EQ(game::ModelBatch::scan(w.data("Mods")), std::vector<std::string>{w.data("Mods/truck1/truck.fbx").string()});
    // Listing must leave staging's contents alone too, as an import could still be extracting
    // there.
    EXPECT_TRUE(engine::Files::exists(w.data("Mods/.import-staging/5/__MACOSX")));
}
