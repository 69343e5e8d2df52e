// The three built-in trucks of the content folder, rigged by the game scene's dealership, the profile's
// starter-truck cards that stand for them, and an imported truck that cannot be rigged.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelController.h"
#include "game/freight/CargasFind.h"
#include "game/mods/ModSystem.h"
#include "game/shell/CreateProfile.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/VehicleParts.h"
#include "tests/game/scene/GameWorld.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// Catalogue order, which the tests index in step with listVehicles and the cards. It is not
// alphabetical, so sorting this table would break them.
const char* const kTrucks[] = {"CaminhaoPadrao", "CaminhaoBau", "CaminhaoTrucado"};

// A floor under the dealership's display spot, its top at the spot.
void floorUnder(GameObject& spot) {
    // The box is 2 high and its centre lies 1 below the spot, which brings its upper face level
    // with the spot. It is 60 wide and long, so all wheels of the longest truck have ground under
    // them.
    GameObject* floor = spot.scene().createObject("ChaoTeste");
    floor->transform().setPosition(spot.transform().position() - engine::Vec3{0, 1, 0});
    floor->addComponent<engine::BoxCollider>()->setSize({60, 2, 60});
}

}  // namespace

TEST(BuiltInTrucks, EachRigsFillsItsPartsAndStandsOnEveryWheel) {
    game_test::Game g;
    g.launch();
    auto* mod = g.one<game::ModSystem>();
    auto* selecao = g.one<game::SelecaoCarro>();
    ASSERT_GE(mod->listVehicles.size(), 3u);
    // The floor must be there before the first truck is made, or the trucks would have nothing to
    // stand on while they settle.
    floorUnder(*selecao->spawnPosition);
    struct Row {
        bool frontPair, rearPair, fifthWheel;
        size_t wheels;
    };
    // The wheel count follows from the pairs: four basic wheels plus two for each extra pair, so
    // 4, then 4 + 2 + 2 = 8, then 4 + 2 = 6.
    const Row rows[] = {{false, false, true, 4}, {true, true, false, 8}, {false, true, true, 6}};
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(mod->listVehicles[size_t(i)]->name(), kTrucks[i]);
        // Cleared for each truck, so an error found below belongs to the rigging of this one.
        g.world.log().clear();
        selecao->instanceVehicle(i, selecao->spawnPosition.get());
        GameObject* truck = selecao->vehiclePrefab.get();
        // Fatal, since the lines below go through the pointer.
        ASSERT_TRUE(truck) << kTrucks[i];
        EXPECT_EQ(truck->name(), kTrucks[i]);
        EXPECT_FALSE(g.world.log().contains("ERRO REAL")) << kTrucks[i];
        auto& p = *truck->getComponent<game::VehicleParts>();
        for (auto* w : {&p.FL, &p.FR, &p.RL, &p.RR}) EXPECT_TRUE(*w) << kTrucks[i];
        EXPECT_EQ(p.FL1 && p.FR1, row.frontPair) << kTrucks[i];
        EXPECT_EQ(p.RL1 && p.RR1, row.rearPair) << kTrucks[i];
        EXPECT_EQ(bool(p.attachmentPoint), row.fifthWheel) << kTrucks[i];
        for (auto* part : {&p.volante, &p.cabine, &p.escapamento, &p.hoodCamera, &p.cubeChassi, &p.cubeVidro,
                           &p.cubeRoda, &p.enterExitPoint, &p.pivotAssento, &p.pivotSomPortaMala, &p.pivotThirdCam})
            EXPECT_TRUE(*part) << kTrucks[i];
        EXPECT_EQ(p.Farois.size(), 2u) << kTrucks[i];
        EXPECT_EQ(p.portasEsquerdas.size(), 1u) << kTrucks[i];
        EXPECT_EQ(p.portasDireitas.size(), 1u) << kTrucks[i];
        auto* cargas = truck->getComponent<game::CargasFind>();
        // A truck has either a fifth wheel for a trailer or its own cargo objects. Of the three,
        // the second alone takes the cargo branch.
        EXPECT_EQ(bool(cargas), !row.fifthWheel) << kTrucks[i];
        if (cargas) {
            ASSERT_EQ(cargas->cargas.size(), 5u);
            for (size_t c = 0; c < 5; ++c) {
                EXPECT_EQ(cargas->cargas[c]->name(), "Carga" + std::to_string(c + 1));
                // Cargo starts hidden: all five objects exist on the truck but none is active
                // after rigging.
                EXPECT_FALSE(cargas->cargas[c]->activeSelf());
            }
            EXPECT_EQ(p.portaMala.size(), 1u);
        }
        auto* vc = truck->getComponent<engine::VehicleController>();
        ASSERT_TRUE(vc);
        ASSERT_EQ(vc->wheels().size(), row.wheels) << kTrucks[i];
        // Two seconds let the suspension settle; straight after rigging the wheels need not be
        // touching the floor yet.
        g.world.runFor(2.0);
        for (auto* w : vc->wheels()) EXPECT_TRUE(w->isGrounded()) << kTrucks[i] << " " << w->gameObject().name();
        // An up vector with y above 0.99 allows a lean of about 8 degrees. Together with the
        // height check below it rejects a truck that tipped over, sank or was thrown up.
        EXPECT_GT(truck->transform().up().y, 0.99f) << kTrucks[i];
        EXPECT_LT(std::abs(truck->transform().position().y - selecao->spawnPosition->transform().position().y), 0.5f)
            << kTrucks[i];
    }
}

TEST(BuiltInTrucks, TheSceneHandsRiggingThePresetTheFlareAndTheWhistle) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<game::SelecaoCarro>();
    const auto& sound = selecao->vehicleType.sound;
    const struct {
        // A reference into the preset held by the scene's selection component, so the table stays
        // valid while that component lives. The rows serve twice: for the preset before rigging
        // and for the finished truck after it.
        const engine::VehicleSoundComponent& component;
        const char* clip;
        const char* source;
    } rows[] = {{sound.engineRunning, "SemiTruck", engine::VehicleSound::kEngineRunningName},
                {sound.engineStartStop, "EngineStart", engine::VehicleSound::kEngineStartStopName},
                {sound.engineFan, "EngineFan", engine::VehicleSound::kEngineFanName},
                {sound.horn, "Horn", engine::VehicleSound::kHornName},
                {sound.reverseBeep, "ReverseBeep", engine::VehicleSound::kReverseBeepName}};
    for (const auto& row : rows) {
        ASSERT_TRUE(row.component.firstClip()) << row.clip;
        EXPECT_EQ(row.component.firstClip()->name(), row.clip);
    }
    ASSERT_TRUE(selecao->lensFlare);
    // The flare template is inactive in the scene, and the truck's own flare is expected to be
    // inactive too.
    EXPECT_FALSE(selecao->lensFlare->activeSelf());
    EXPECT_TRUE(selecao->lensFlare->getComponent<engine::MeshRenderer>());
    ASSERT_TRUE(selecao->pente);

    selecao->instanceVehicle(0, selecao->spawnPosition.get());
    GameObject* truck = selecao->vehiclePrefab.get();
    for (const auto& row : rows) {
        // The sound sources are looked up by the vehicle library's own name constants, and each
        // must play the clip that the preset gave for it.
        GameObject* source = truck->find(row.source);
        ASSERT_TRUE(source) << row.source;
        EXPECT_EQ(source->getComponent<engine::AudioSource>()->clip()->name(), row.clip);
    }
    // The whistle belongs to the scene, not to the truck, so making a truck has to point it at the
    // new vehicle.
    EXPECT_EQ(selecao->pente->vehicle.get(), truck->getComponent<engine::VehicleController>());
    GameObject* flare = truck->findPath("FarolDireito/LensFlare");
    ASSERT_TRUE(flare);
    EXPECT_FALSE(flare->activeSelf());
}

namespace {

// Opens the starter-truck menu of the profile form and lets the profile check its cards.
std::vector<GameObject*> openTruckCards(game_test::Game& g) {
    // Returns the cards in child order, hidden ones included, so an index in the result is the
    // card's number. The wait is skipped once the form is showing, which lets tests call this
    // again after each pick.
    auto* profile = g.one<game::CreateProfile>();
    // A new player reaches the profile form after the start-up loading screen.
    if (!profile->menuTruck->parent()->activeInHierarchy()) g.world.runFor(11);
    EXPECT_TRUE(profile->menuTruck->parent()->activeInHierarchy());
    profile->menuTruck->setActive(true);
    // The cards are checked as a frame runs with the menu open, so their active state means
    // nothing before this.
    g.world.runFrames(1);
    std::vector<GameObject*> cards;
    for (size_t i = 0; i < profile->menuSelectTruck->childCount(); ++i) cards.push_back(profile->menuSelectTruck->child(i));
    return cards;
}

// Goes through the card's button as a click would. The card must carry a Button, since the result
// of the look-up is used directly.
void pick(GameObject& card) { card.getComponent<engine::Button>()->onPointerClick({}); }

}  // namespace

TEST(BuiltInTrucks, TheStarterCardsStandForTheThreeTemplates) {
    game_test::Game g;
    g.launch();
    auto* mod = g.one<game::ModSystem>();
    auto* selecao = g.one<game::SelecaoCarro>();
    auto cards = openTruckCards(g);
    ASSERT_EQ(cards.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cards[size_t(i)]->activeSelf()) << i;
        pick(*cards[size_t(i)]);
        // The cast makes a negative index enormous, so this one comparison catches both a missing
        // choice and one past the end before the index is used.
        ASSERT_LT(size_t(selecao->indexVehicle), mod->listVehicles.size());
        EXPECT_EQ(mod->listVehicles[size_t(selecao->indexVehicle)]->name(), kTrucks[i]);
        // The menu is opened again after each pick, so the next card is clicked in the same state
        // as the first.
        openTruckCards(g);
    }
    EXPECT_FALSE(g.world.log().contains("the card is hidden"));
}

TEST(BuiltInTrucks, AStarterCardPastTheCatalogueIsHiddenAndTheOthersStillPick) {
    testing_support::TempDir dir;
    const fs::path content = dir / "content";
    fs::copy(testing_support::contentDir(), content, fs::copy_options::recursive);
    // The model is removed from a temporary copy of the content folder, so other tests keep all
    // three. The catalogue then ends at index 1 and the third card has nothing to stand for.
    fs::remove(content / "models/CaminhaoTrucado.fbx");
    game_test::Game g;
    g.launch(content);
    auto* mod = g.one<game::ModSystem>();
    auto* selecao = g.one<game::SelecaoCarro>();
    ASSERT_EQ(mod->listVehicles.size(), 2u);
    auto cards = openTruckCards(g);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FALSE(cards[2]->activeSelf());
    // The message must give both the card and the catalogue index: with two entries, 2 is the
    // first index past the end.
    EXPECT_TRUE(g.world.log().contains("the truck card 2 (" + cards[2]->name() + ") stands for catalogue index 2"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(cards[size_t(i)]->activeSelf()) << i;
        pick(*cards[size_t(i)]);
        EXPECT_EQ(mod->listVehicles[size_t(selecao->indexVehicle)]->name(), kTrucks[i]);
        openTruckCards(g);
    }
}

TEST(BuiltInTrucks, AnImportedTruckWithoutRRLogsTheErrorAndTheOtherCardsStillWork) {
    game_test::Game g;
    g.createdProfile();
    auto model = fbxgen::truckModel();
    // The model is otherwise complete; taking out the RR node leaves one of the basic wheels
    // missing. It has to be written before the launch so that the game finds it among the mods.
    std::erase_if(model.nodes, [](const fbxgen::NodeDesc& n) { return n.name == "RR"; });
    ASSERT_TRUE(fbxgen::writeModel(model, g.world.dataDir() / "Mods/semrr/SemRR.fbx"));
    g.launch();
    g.world.runFor(10.5);
    auto* mod = g.one<game::ModSystem>();
    auto* selecao = g.one<game::SelecaoCarro>();
    g.press("CanvasMenu/MenuPrincipal/BtnConcessionaria");
    // The imported truck joins the catalogue once loading reports that it is done, and one more
    // frame lets the cards follow. Reading them earlier could miss the fourth.
    ASSERT_TRUE(g.world.runUntil([&] { return mod->modsCarregados; }, 1e5));
    g.world.runFrames(1);
    ASSERT_EQ(mod->listVehicles.size(), 4u);
    GameObject& cards = g.object("CanvasMenu/MenuConcessionaria/Menu1/Cards");
    std::vector<GameObject*> live;
    for (size_t i = 0; i < cards.childCount(); ++i)
        if (cards.child(i)->activeSelf()) live.push_back(cards.child(i));
    ASSERT_EQ(live.size(), 4u);
    g.world.log().clear();
    pick(*live[3]);
    EXPECT_TRUE(g.world.log().contains("ERRO REAL: game::MissingWheelError: "));
    // A failed rigging still leaves the imported truck as the current one; the picks below have to
    // replace it.
    EXPECT_EQ(selecao->vehiclePrefab->name(), "SemRR");
    g.world.runFrames(1);
    // Clears the expected error, so the last check sees just what the three built-in trucks log.
    g.world.log().clear();
    for (int i = 0; i < 3; ++i) {
        pick(*live[size_t(i)]);
        g.world.runFrames(1);
        EXPECT_EQ(selecao->vehiclePrefab->name(), kTrucks[i]);
    }
    EXPECT_FALSE(g.world.log().contains("ERRO REAL"));
}
