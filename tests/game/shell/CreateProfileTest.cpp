/*
 * Drives the profile component in a small scene of its own, from picking pictures and creating the
 * profile to resetting it. ProfileWorld builds that scene afresh on each start, while the settings
 * and picture files stay in the data folder, so a restart shows what was really saved. Values that
 * the component reads at its start must be set before startGame. Several tests open a second
 * SettingsStore on the same file and so check what is on disk, not what the running game has in
 * memory.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScriptedFilePicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/NewMapActivate.h"
#include "game/shell/CreateProfile.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/common/JpegFixture.h"
#include "tests/game/shell/ShellWorld.h"

using engine::GameObject;
using game::CreateProfile;
using shell_test::ShellWorld;

namespace {
// Logs when built-in map 1's world object is shown, so the order of the creation steps reads from the log.
class MapShownProbe : public engine::Component {
public:
    void onEnable() override { engine::Log::info("map 1 shown"); }
};

// Sprites are compared by pointer, so two of the same size still count as different pictures. The
// size gives the width that pixelWidth reads.
std::shared_ptr<engine::Sprite> solid(int size) {
    return engine::Sprite::create(std::make_shared<engine::Texture>(size, size));
}

// The widget and component pointers belong to the scene that was built last. A test must not keep
// its own copy of one across restartGame, which builds new objects and refills these fields.
struct ProfileWorld : ShellWorld {
    engine::ScriptedFilePicker* picker = nullptr;
    CreateProfile* profile = nullptr;
    game::SelecaoCarro* selecao = nullptr;
    game::NewMapActivate* newMap = nullptr;
    engine::InputField *name = nullptr, *company = nullptr;
    engine::Image *profileImage = nullptr, *enterpriseImage = nullptr, *truckImage = nullptr;
    engine::Text *nameLabel = nullptr, *companyLabel = nullptr, *levelLabel = nullptr;
    GameObject *profileCards = nullptr, *truckCards = nullptr, *enterpriseCards = nullptr;
    GameObject *menuSelect = nullptr, *menuTruck = nullptr, *menuEnterprise = nullptr;
    // The pictures belong to the fixture and not to the scene, so the same pointers can be
    // compared before and after a restart. The widths 3, 4 and 5 keep the three kinds apart.
    std::vector<std::shared_ptr<engine::Sprite>> profiles{solid(3), solid(3), solid(3)};
    std::vector<std::shared_ptr<engine::Sprite>> trucks{solid(4), solid(4)};
    std::vector<std::shared_ptr<engine::Sprite>> enterprise{solid(5), solid(5)};
    std::shared_ptr<engine::Sprite> placeholder;  // the profile picture's scene picture, when set
    // Catalogue entries: enough for every index the truck cards stand for.
    int catalogue = 10;

    ProfileWorld() {
        // The engine owns the picker and the fixture keeps a plain pointer to it for queuing
        // answers. The cast is valid because the object was made as that type right here.
        picker = &static_cast<engine::ScriptedFilePicker&>(engine().setService<engine::FilePicker>(
            std::make_unique<engine::ScriptedFilePicker>(engine())));
    }

    // Makes a card template. Profile cards hold IconProfile directly, while truck and company
    // cards hold IconTruck inside MaskTruck, and the tests look for the icons of the copies along
    // those same paths. The template is left inactive so that only its copies show.
    static GameObject* card(engine::Scene& scene, const char* name, bool masked) {
        GameObject* c = scene.createObject(name);
        c->addComponent<engine::Button>();
        GameObject* icon = masked ? scene.createObject("IconTruck", scene.createObject("MaskTruck", c))
                                  : scene.createObject("IconProfile", c);
        icon->addComponent<engine::Image>();
        c->setActive(false);
        return c;
    }

    engine::Engine::SceneBuilder builder() {
        // The builder captures the fixture and reads catalogue, placeholder and the picture lists
        // each time it runs. A change to them therefore takes effect at the next start or restart,
        // and the fixture has to outlive the builder.
        return [this](engine::Scene& scene) {
            name = scene.createObject("Nome")->addComponent<engine::InputField>();
            company = scene.createObject("Empresa")->addComponent<engine::InputField>();
            profileImage = scene.createObject("FotoPerfil")->addComponent<engine::Image>();
            profileImage->setSprite(placeholder);
            enterpriseImage = scene.createObject("FotoEmpresa")->addComponent<engine::Image>();
            truckImage = scene.createObject("FotoCaminhao")->addComponent<engine::Image>();
            nameLabel = scene.createObject("NomeLabel")->addComponent<engine::Text>();
            companyLabel = scene.createObject("EmpresaLabel")->addComponent<engine::Text>();
            levelLabel = scene.createObject("Nivel")->addComponent<engine::Text>();
            menuSelect = scene.createObject("MenuSelect");
            menuTruck = scene.createObject("MenuTruck");
            menuEnterprise = scene.createObject("MenuEnterprise");
            profileCards = scene.createObject("Cards", menuSelect);
            truckCards = scene.createObject("Cards", menuTruck);
            enterpriseCards = scene.createObject("Cards", menuEnterprise);
            newMap = scene.createObject("NewMapActivate")->addComponent<game::NewMapActivate>();
            // The scene's state before any switch: map 2 shown, map 1 hidden.
            newMap->map1 = scene.createObject("Mapa1");
            // Map 1 is hidden before the probe is added, so the probe logs when the map is
            // switched on later and not while the scene is being built.
            newMap->map1->setActive(false);
            newMap->map1->addComponent<MapShownProbe>();
            newMap->map2 = scene.createObject("Mapa2");
            newMap->isMap2 = true;
            selecao = scene.createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
            // 9 is neither of the indices in IndexTrucks, so a test can tell an index that was
            // kept from one that a card set.
            selecao->indexVehicle = 9;
            selecao->mod = scene.createObject("ModSystem")->addComponent<game::ModSystem>();
            for (int i = 0; i < catalogue; ++i) selecao->mod->listVehicles.emplace_back(scene.createObject("Modelo"));

            profile = scene.createObject("GameShell")->addComponent<CreateProfile>();
            CreateProfile& p = *profile;
            p.inputNameProfile = name;
            p.inputNameEnterprise = company;
            p.profileImage = {profileImage};
            p.enterpriseImage = {enterpriseImage};
            p.truckImage = {truckImage};
            p.profileNameText = {nameLabel};
            p.nameEnterpriseText = {companyLabel};
            p.levelText = {levelLabel};
            // The menuSelect fields with a longer name hold the containers that the cards are
            // copied into. menuSelect, menuTruck and menuEnterprise are the panels around them,
            // which close after a pick.
            p.menuSelectProfile = profileCards;
            p.menuSelectTruck = truckCards;
            p.menuSelectEnterprise = enterpriseCards;
            p.menuSelect = menuSelect;
            p.menuTruck = menuTruck;
            p.menuEnterprise = menuEnterprise;
            p.cardProfile = card(scene, "CardProfile", false);
            p.cardTruck = card(scene, "CardTruck", true);
            p.cardEnterprise = card(scene, "CardEnterprise", true);
            p.profiles = profiles;
            p.trucks = trucks;
            p.enterprise = enterprise;
            // Runs alongside the truck pictures: the first card stands for catalogue index 4 and
            // the second for 7.
            p.IndexTrucks = {4, 7};
            p.selecao = selecao;
            p.newMap = newMap;
        };
    }
    // The frame after loading lets the components start, which is when the cards are built and the
    // stored values read.
    void startGame() {
        load(builder());
        runFrames(1);
    }
    // Takes the place of closing the game and opening it again: the scene is new and the files in
    // the data folder are as they were left.
    void restartGame() {
        restart(builder());
        runFrames(1);
    }
    engine::Button* cardButton(GameObject* container, size_t i) {
        return container->child(i)->getComponent<engine::Button>();
    }
    // Picks `path` on the device for the given kind of picture and lets the answer arrive.
    void pickFromDevice(CreateProfile::ImageType type, const std::string& path) {
        // The answer is queued before the search begins, so the scripted picker has it ready when
        // it is asked.
        picker->pushAnswer(path);
        profile->SearchImage(type);
        runFrames(2);
    }
    std::filesystem::path writePicture(const std::string& fileName, const std::vector<uint8_t>& bytes) {
        // The picture goes into a folder of its own, apart from the files the profile stores, so a
        // stored copy cannot be confused with its source. The bytes do not have to fit the
        // extension, and several tests make use of that.
        auto path = dataDir() / "device" / fileName;
        EXPECT_TRUE(engine::Files::createFolders(path.parent_path()));
        EXPECT_TRUE(engine::Files::writeAllBytes(path, bytes));
        return path;
    }
};

// Gives 0 for an image without a sprite, so a missing picture shows up as a wrong width and not as
// a crash.
int pixelWidth(engine::Image* image) { return image->sprite() ? image->sprite()->texture()->width() : 0; }
}  // namespace

// The rows fix three rules: letter case does not matter, only the last extension counts, and the
// dot must belong to the file name. So \"a.JpEg\" passes, while \"a.png.txt\", \"png\" without a
// dot and \"dir.png/a\" do not.
TEST(CreateProfile, PictureExtensionTable) {
    const struct {
        const char* path;
        bool accepted;
    } rows[] = {{"a.png", true},       {"/x/a.PNG", true}, {"a.jpg", true},  {"IMG_1.JPG", true},
                {"a.jpeg", true},      {"a.JpEg", true},   {"a.gif", false}, {"a.png.txt", false},
                {"png", false},        {"", false},        {"a.", false},    {"dir.png/a", false}};
    for (auto row : rows) EXPECT_EQ(CreateProfile::isPictureFile(row.path), row.accepted) << row.path;
}

TEST(CreateProfile, CardsAreBuiltAndPickingThemStoresTheirIndex) {
    ProfileWorld w;
    w.startGame();
    ASSERT_EQ(w.profileCards->childCount(), 3u);
    ASSERT_EQ(w.truckCards->childCount(), 2u);
    ASSERT_EQ(w.enterpriseCards->childCount(), 2u);
    // The second card is checked, not the first, because a builder that gave each card the first
    // picture would pass on card 0.
    EXPECT_EQ(w.profileCards->child(1)->find("IconProfile")->getComponent<engine::Image>()->sprite(), w.profiles[1]);
    EXPECT_EQ(w.truckCards->child(1)->findPath("MaskTruck/IconTruck")->getComponent<engine::Image>()->sprite(),
              w.trucks[1]);
    EXPECT_EQ(w.levelLabel->text(), "Level 0");

    w.cardButton(w.profileCards, 2)->onPointerClick({});
    EXPECT_EQ(w.profileImage->sprite(), w.profiles[2]);
    EXPECT_FALSE(w.menuSelect->activeSelf());
    w.cardButton(w.enterpriseCards, 1)->onPointerClick({});
    EXPECT_EQ(w.enterpriseImage->sprite(), w.enterprise[1]);
    EXPECT_FALSE(w.menuEnterprise->activeSelf());
    w.cardButton(w.truckCards, 1)->onPointerClick({});
    EXPECT_EQ(w.truckImage->sprite(), w.trucks[1]);
    // The second truck card has list index 1 but catalogue index 7. Both numbers are saved, under
    // TruckImageIndex and TruckRealIndex, since the picture and the vehicle are looked up in
    // different lists.
    EXPECT_EQ(w.selecao->indexVehicle, 7);
    EXPECT_FALSE(w.menuTruck->activeSelf());

    // No profile has been created at this point, so the picks must have been written to disk by
    // the clicks themselves. The default of -1 cannot pass for any of the expected values.
    engine::SettingsStore onDisk(engine::SettingsStore::fileIn(w.dataDir()));
    EXPECT_EQ(onDisk.getInt("ProfileImageIndex", -1), 2);
    EXPECT_EQ(onDisk.getInt("EnterpriseImageIndex", -1), 1);
    EXPECT_EQ(onDisk.getInt("TruckImageIndex", -1), 1);
    EXPECT_EQ(onDisk.getInt("TruckRealIndex", -1), 7);

    // The next start shows the picked pictures again.
    w.restartGame();
    EXPECT_EQ(w.profileImage->sprite(), w.profiles[2]);
    EXPECT_EQ(w.enterpriseImage->sprite(), w.enterprise[1]);
    EXPECT_EQ(w.truckImage->sprite(), w.trucks[1]);
}

TEST(CreateProfile, StoredIndexOutsideItsListAndShortIndexTrucksAreSkipped) {
    ProfileWorld w;
    // The three profile pictures have indices 0 to 2, so 3 is the first one past the end, and the
    // -1 below lies before the start. Both are stored before the game starts, because that is when
    // they are read.
    w.store().setInt("ProfileImageIndex", 3);
    w.store().setInt("TruckImageIndex", -1);
    w.startGame();
    EXPECT_EQ(w.profileImage->sprite(), nullptr);
    EXPECT_EQ(w.truckImage->sprite(), nullptr);
    // Shortened after the cards were built, so the second card is still there to click but has no
    // entry of its own. The click must log this and leave the vehicle index at 9.
    w.profile->IndexTrucks = {4};
    w.cardButton(w.truckCards, 1)->onPointerClick({});
    EXPECT_EQ(w.selecao->indexVehicle, 9);
    EXPECT_TRUE(w.log().contains("has no catalogue index in IndexTrucks"));
}

TEST(CreateProfile, DevicePicturesAreStoredByteForByteAndWinOverTheIndex) {
    ProfileWorld w;
    w.startGame();
    // The width of 6 is shared by none of the built-in pictures, so it identifies the device
    // picture on the widget.
    const auto jpeg = testing_support::makeJpeg(6, 4, 200, 30, 30);
    w.pickFromDevice(CreateProfile::ImageType::Profile, w.writePicture("photo.JPG", jpeg).string());
    EXPECT_EQ(w.picker->requestedKinds(), (std::vector<std::string>{"image/*"}));
    EXPECT_EQ(pixelWidth(w.profileImage), 6);
    // The file is called profile.png even though the picture is a JPEG: the bytes are copied and
    // not converted. A file that cannot be read gives an empty list, which does not match.
    EXPECT_EQ(engine::Files::readAllBytes(w.file("profile.png")).valueOr({}), jpeg);
    // Each kind of picture has its own file, so picking a profile picture must not create one for
    // the company.
    EXPECT_FALSE(engine::Files::exists(w.file("enterprise.png")));

    // A built-in card shows for the rest of the run, but the stored file wins at the next start.
    w.cardButton(w.profileCards, 0)->onPointerClick({});
    EXPECT_EQ(w.profileImage->sprite(), w.profiles[0]);
    w.restartGame();
    EXPECT_EQ(pixelWidth(w.profileImage), 6);

    // A stored file that no longer decodes falls back to the index.
    ASSERT_TRUE(engine::Files::writeAllText(w.file("profile.png"), "not a picture"));
    w.restartGame();
    // Index 0 comes from the card clicked earlier. That click stored it even though the device
    // picture went on winning while its file could be decoded.
    EXPECT_EQ(w.profileImage->sprite(), w.profiles[0]);
}

TEST(CreateProfile, PicksOfOtherFilesChangeNothing) {
    ProfileWorld w;
    w.startGame();
    // A good picture, so the rows that use it under another extension can be refused for their
    // name only. The last two rows have an accepted name and fail later: one file does not exist
    // and the other does not decode.
    const auto jpeg = testing_support::makeJpeg(6, 4, 10, 200, 30);
    const struct {
        const char* what;
        std::optional<std::string> path;
    } rows[] = {
        {"cancelled", std::nullopt},
        {"empty path", std::string()},
        {"gif", w.writePicture("logo.gif", jpeg).string()},
        {"text after png", w.writePicture("logo.png.txt", jpeg).string()},
        {"missing file", (w.dataDir() / "device" / "gone.png").string()},
        {"not a picture", w.writePicture("broken.png", engine::toBytes("hello")).string()},
    };
    // All rows run in the same world without a reset. The company picture must stay empty
    // throughout, and no enterprise.png may appear, not even for a moment that a later row would
    // find.
    for (const auto& row : rows) {
        w.picker->pushAnswer(row.path);
        w.profile->SearchImage(CreateProfile::ImageType::Enterprise);
        w.runFrames(2);
        EXPECT_EQ(w.enterpriseImage->sprite(), nullptr) << row.what;
        EXPECT_FALSE(engine::Files::exists(w.file("enterprise.png"))) << row.what;
    }
}

TEST(CreateProfile, CreatingCallsTheFirstDriveInOrderAndSavesThePlayerRecord) {
    ProfileWorld w;
    w.catalogue = 0;  // no mods imported yet
    w.startGame();
    // Drops what was logged while the scene started, so the order checked below comes from the
    // creation alone.
    w.log().clear();
    // The name looks like markup on purpose. It must be saved unchanged and also shown with its
    // brackets.
    w.name->setText("Ana <b>");
    w.company->setText("");
    w.profile->createProfileFunction();

    std::vector<std::string> calls;
    // Keeps only the three texts of interest, in the order they were logged. Comparing with the
    // full list then catches a wrong order as well as a step that is missing or logged twice.
    for (auto& line : w.log().lines())
        for (const char* call : {"map 1 shown", "Mods não disponíveis", "Perfil salvo com sucesso"})
            if (line.text == call) calls.push_back(call);
    EXPECT_EQ(calls, (std::vector<std::string>{"map 1 shown", "Mods não disponíveis", "Perfil salvo com sucesso"}));
    EXPECT_TRUE(w.newMap->map1->activeSelf());
    EXPECT_FALSE(w.newMap->map2->activeSelf());
    EXPECT_TRUE(w.newMap->isMap1);
    EXPECT_FALSE(w.newMap->isMap2);
    // The first drive runs on the profile's own component and makes its truck 10 s later: here the catalogue
    // is empty, so it logs that it has none and finishes.
    EXPECT_EQ(w.profile->runningSequences(), 1);
    EXPECT_FALSE(w.log().contains("InitializeTruckProfile: sem caminhão para a primeira viagem"));
    // Just past the 10 second wait, so the sequence has had time to finish but little more.
    w.runFor(10.1);
    EXPECT_EQ(w.profile->runningSequences(), 0);
    EXPECT_TRUE(w.log().contains("InitializeTruckProfile: sem caminhão para a primeira viagem"));
    EXPECT_TRUE(w.newMap->isMap1);
    EXPECT_TRUE(w.profile->profileCreate);
    // With no truck card picked the first drive keeps the scene's index.
    EXPECT_EQ(w.selecao->indexVehicle, 9);

    engine::SettingsStore onDisk(engine::SettingsStore::fileIn(w.dataDir()));
    EXPECT_EQ(onDisk.getString("NameProfile", "?"), "Ana <b>");
    // An empty company name is still a saved value: the key must exist. The default \"?\" in the
    // next check would show up if it did not.
    EXPECT_TRUE(onDisk.hasKey("NameEnterprise"));
    EXPECT_EQ(onDisk.getString("NameEnterprise", "?"), "");
    EXPECT_EQ(onDisk.getInt("Nivel", -1), 0);
    EXPECT_EQ(onDisk.getInt("ProfileCreate", -1), 1);
    // The player's name is shown as typed, not read as markup.
    EXPECT_EQ(w.nameLabel->visibleText(), "Ana <b>");

    // The new scene's input starts out empty, so the name found in it can only have come from the
    // saved record.
    w.restartGame();
    EXPECT_TRUE(w.profile->profileCreate);
    EXPECT_EQ(w.name->text(), "Ana <b>");
}

// The settings store's file path is a folder, so no save can be written: the success texts stay out of the
// log and the save error is logged in their place.
TEST(CreateProfile, FailedSaveDoesNotLogSuccess) {
    ProfileWorld w;
    // A folder already stands where the file should go, which makes each write fail.
    ASSERT_TRUE(engine::Files::createFolders(engine::SettingsStore::fileIn(w.dataDir())));
    // The services are installed again so that the settings store is set up with the folder
    // already in its place.
    w.installServices();
    w.startGame();
    w.log().clear();
    w.name->setText("Ana");
    w.profile->createProfileFunction();
    EXPECT_FALSE(w.log().contains("Perfil salvo com sucesso"));
    EXPECT_TRUE(w.log().contains("Erro ao salvar os dados: "));

    // Cleared once more so that the error found below belongs to the reset and not to the creation
    // before it.
    w.log().clear();
    w.profile->ResetProfile();
    EXPECT_FALSE(w.log().contains("Perfil resetado com sucesso"));
    EXPECT_TRUE(w.log().contains("Erro ao salvar os dados: "));
}

TEST(CreateProfile, ResetForgetsTheProfileButKeepsLanguageAndStarterTruck) {
    ProfileWorld w;
    // Gives only the profile widget a picture from the scene, so the reset can be checked both
    // ways: back to that picture, or back to none. It must be set before startGame, as the builder
    // reads it.
    w.placeholder = solid(7);
    // Language stands for the settings that are not part of the profile. It is written here so
    // that its survival can be checked at the end.
    w.store().setInt("Language", 1);
    w.store().setInt("Nivel", 3);
    w.startGame();
    EXPECT_EQ(w.levelLabel->text(), "Level 3");
    // Both pictures are picked from the device so that the reset has two stored files to delete,
    // besides the saved keys.
    w.pickFromDevice(CreateProfile::ImageType::Profile,
                     w.writePicture("me.png", testing_support::makeJpeg(2, 2, 1, 2, 3)).string());
    w.pickFromDevice(CreateProfile::ImageType::Enterprise,
                     w.writePicture("co.jpeg", testing_support::makeJpeg(2, 2, 1, 2, 3)).string());
    // The first card stores 0 as TruckImageIndex and 4 as TruckRealIndex. The reset treats them
    // differently: the first is removed and the second stays.
    w.cardButton(w.truckCards, 0)->onPointerClick({});
    w.name->setText("Bia");
    w.company->setText("Bia Cargas");
    w.profile->createProfileFunction();
    ASSERT_EQ(w.nameLabel->text(), "Bia");

    // The Y key resets the profile, but it is also a letter that can occur in a name. While a text
    // field has the focus the key must do nothing.
    w.engine().input().setTextFieldFocused(true);
    w.engine().input().setKey(engine::Key::Y, true);
    w.runFrames(1);
    EXPECT_TRUE(w.profile->profileCreate);  // quiet while typing
    // The key is let go for a frame before it is pressed again, so that the second press counts as
    // a new one and not as the first still being held.
    w.engine().input().setKey(engine::Key::Y, false);
    w.engine().input().setTextFieldFocused(false);
    w.runFrames(1);
    w.engine().input().setKey(engine::Key::Y, true);
    w.runFrames(1);

    EXPECT_FALSE(w.profile->profileCreate);
    // The level was stored as 3 at the start, so 0 here shows that the running value was reset
    // along with the saved one.
    EXPECT_EQ(w.profile->level, 0);
    EXPECT_EQ(w.levelLabel->text(), "Level 0");
    EXPECT_EQ(w.name->text(), "");
    EXPECT_EQ(w.nameLabel->text(), "");
    EXPECT_EQ(w.companyLabel->text(), "");
    // The picked pictures are gone: a widget shows its scene picture again, or none.
    EXPECT_EQ(w.profileImage->sprite(), w.placeholder);
    // These two widgets had no picture in the scene, so they go back to showing none.
    EXPECT_EQ(w.enterpriseImage->sprite(), nullptr);
    EXPECT_EQ(w.truckImage->sprite(), nullptr);
    EXPECT_TRUE(w.log().contains("Perfil resetado com sucesso"));
    EXPECT_FALSE(engine::Files::exists(w.file("profile.png")));
    EXPECT_FALSE(engine::Files::exists(w.file("enterprise.png")));

    // Read from disk, because the reset has to reach the file: keys removed only in memory would
    // bring the old profile back at the next start.
    engine::SettingsStore onDisk(engine::SettingsStore::fileIn(w.dataDir()));
    for (const char* gone : {"NameProfile", "NameEnterprise", "Nivel", "ProfileCreate", "ProfileImageIndex",
                             "EnterpriseImageIndex", "TruckImageIndex"})
        EXPECT_FALSE(onDisk.hasKey(gone)) << gone;
    // The vehicle picked before the reset is kept even though its card picture is forgotten, so
    // the value is still 4 from the first entry of IndexTrucks.
    EXPECT_EQ(onDisk.getInt("TruckRealIndex", -1), 4);
    EXPECT_EQ(onDisk.getInt("Language", -1), 1);
}
