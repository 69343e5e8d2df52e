// The per-truck save file: its members, when it is read and written, what a load gives back to the truck, and
// how it survives files it cannot read, folders it cannot write and names it cannot use as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/trucks/SaveFileName.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/trucks/DataFixture.h"

using namespace trucks_test;
using game::Data;

namespace {

// The member names in file order. The test compares the whole list at once, so a member added,
// dropped, renamed or moved in the save format has to be changed here too. The comparison relies
// on the Json type keeping the order of the file and not sorting its keys.
const std::vector<std::string> kMembers = {
    "steeringAngle", "peso", "SpringMaxForce", "velocidadeMax", "volanteInvertido", "suspensaoTraseiraValue",
    "suspensaoFrontalValue", "wheelFName", "wheelBName", "posicaoRodaFL", "posicaoRodaFR", "posicaoRodaRL",
    "posicaoRodaRR", "posicaoRodaFL1", "posicaoRodaFR1", "posicaoRodaRL1", "posicaoRodaRR1", "ValueR", "ValueG",
    "ValueB", "ValueA", "ValueMetallic", "ValueSmoothness", "skinFolderPath", "ValueRVidro", "ValueGVidro",
    "ValueBVidro", "ValueAVidro", "buzinaFolder", "partidaFolder", "Rpm500folder", "Rpm1500Folder",
    "penteNaTurbinaFolder", "nomesAcessorios", "acessoriosOficina", "posicaoAcessorio", "rotacaoAcessorio",
    "escalaAcessorio", "gasolinaAtual", "isComprado"};

// Beginnings of log lines, counted as they stand to cover all trucks or with a truck name appended
// to single one out.
constexpr const char* kCarregados = "Dados carregados para: ";
constexpr const char* kSalvos = "Dados salvos para ";
constexpr const char* kNaoEncontrado = "Arquivo de salvamento não encontrado para: ";
constexpr const char* kErroSalvar = "Erro ao salvar os dados: ";
constexpr const char* kErroCarregar = "Erro ao carregar os dados: ";

TEST(Data, WrittenFileHoldsTheFortyMembersInOrderAndEmptyAccessoryLists) {
    DataWorld w;
    w.start();
    w.truck("CaminhaoPadrao");
    // With no file present, the attempt at 0.3 s writes one. Stopping at 0.35 s reads that first
    // file before the follow-up load due at 0.5 s.
    w.world.runFor(0.35);
    const engine::Json file = w.json("CaminhaoPadrao");
    ASSERT_TRUE(file.is_object()) << w.read("CaminhaoPadrao");
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, kMembers);
    for (const char* list : {"nomesAcessorios", "acessoriosOficina", "posicaoAcessorio", "rotacaoAcessorio",
                             "escalaAcessorio"}) {
        // Fatal, because an absent list would also count as empty: the empty lists must be written
        // out as arrays.
        ASSERT_TRUE(file[list].is_array()) << list;
        EXPECT_TRUE(file[list].empty()) << list;
    }
    EXPECT_EQ(file["velocidadeMax"], 80);
    EXPECT_EQ(file["volanteInvertido"], -5);
    EXPECT_EQ(file["wheelFName"], "Original");
    EXPECT_EQ(file["isComprado"], 0);
    EXPECT_EQ(file["posicaoRodaFL"], engine::Json({{"x", 0}, {"y", 0}, {"z", 0}}));
    // Pretty-printed: one member a line.
    const std::string text = w.read("CaminhaoPadrao");
    // Forty members on lines of their own, with the opening brace on a line above them, make at
    // least 41 line breaks.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 40);
}

TEST(Data, NothingHappensBeforeThreeTenthsOfASecondThenOneLoadAndOneWorkshopReapplication) {
    DataWorld w;
    w.start();
    w.write("Bitrem", R"({"peso": 5200, "wheelFName": "Aro22", "wheelBName": "Aro19"})");
    Truck t = w.truck("Bitrem");
    // The workshop acts on this truck: the accessory load saves it and the wheel positions move its controller.
    engine::GameObject* dealership = w.world.scene().createObject("SelecaoCarro");
    dealership->setActive(false);  // only its current truck is wanted
    auto* selecao = dealership->addComponent<game::SelecaoCarro>();
    // The workshop takes the truck it works on from here; without it the re-application would have
    // no truck to save or to move wheels on.
    selecao->vehiclePrefab = t.root;
    w.controlador->selecao = selecao;
    engine::GameObject* controller = w.world.scene().createObject("FL_WheelController", t.root);
    // This text replaces the one written above and is the one the load reads, since no time has
    // run yet. It adds the wheel position that the controller is checked for.
    w.write("Bitrem", R"({"peso": 5200, "wheelFName": "Aro22", "wheelBName": "Aro19",
                          "posicaoRodaFL": {"x": -1.25, "y": 0.5, "z": 2}})");
    // The two runs bracket the delay: at 0.28 s nothing may have happened, and at 0.33 s the load
    // and the re-application must both be done.
    w.world.runFor(0.28);
    EXPECT_EQ(w.count(kCarregados), 0);
    EXPECT_EQ(w.reaplicada(), "");
    EXPECT_FALSE(t.data->carregado());
    w.world.runFor(0.05);
    EXPECT_TRUE(t.data->carregado());
    EXPECT_EQ(w.count(std::string(kCarregados) + "Bitrem"), 1);
    EXPECT_EQ(w.reaplicada(), "Aro22");
    EXPECT_EQ(w.reaplicadaTras(), "Aro19");
    EXPECT_EQ(w.count(std::string(kSalvos) + "Bitrem"), 1) << "the accessory load's save";
    EXPECT_EQ(controller->transform().localPosition(), engine::Vec3(-1.25f, 0.5f, 2)) << "the wheel positions";
    // The workshop keeps the last names it was given, so they are blanked; a second re-application
    // would fill them in again.
    w.limparReaplicacao();
    w.world.runFor(2);
    EXPECT_EQ(w.count(kCarregados), 1);
    EXPECT_EQ(w.reaplicada(), "") << "once";
    EXPECT_EQ(w.count(std::string(kSalvos) + "Bitrem"), 1);
    EXPECT_EQ(t.root->getComponent<game::RigidbodyConfig>()->rigValue, 5200);
}

TEST(Data, WithoutTheWorkshopControllerThereIsNoReapplication) {
    DataWorld w;
    w.start(false);
    w.truck("Bitrem");
    w.world.runFor(1);
    EXPECT_EQ(w.controlador, nullptr);
    EXPECT_EQ(w.world.scene().findObjectOfType<game::AcessoriosOficina>(true), nullptr);
    // The load that follows the file's creation falls within this second and adds no save. With a
    // workshop present the re-application would save as well.
    EXPECT_EQ(w.count(std::string(kSalvos) + "Bitrem"), 1) << "only the missing file's creation";
}

TEST(Data, MissingFileIsCreatedAndReadTwoTenthsLaterWithoutASecondReapplication) {
    DataWorld w;
    w.start();
    w.truck("Novo");
    // The timeline is 0.32 s, 0.49 s and 0.54 s: just after the file is created at 0.3 s, then
    // either side of the load due 0.2 s later.
    w.world.runFor(0.32);
    EXPECT_EQ(w.count(std::string(kNaoEncontrado) + "Novo"), 1);
    EXPECT_TRUE(fs::exists(w.file("Novo")));
    EXPECT_EQ(w.count(kCarregados), 0);
    // The re-application does not wait for a successful load. It runs at the first attempt with
    // the record's default rim, which is why the later load has none left to trigger.
    EXPECT_EQ(w.reaplicada(), "Original");
    w.limparReaplicacao();
    w.world.runFor(0.17);
    EXPECT_EQ(w.count(kCarregados), 0);
    w.world.runFor(0.05);
    EXPECT_EQ(w.count(std::string(kCarregados) + "Novo"), 1);
    w.world.runFor(2);
    EXPECT_EQ(w.count(kCarregados), 1);
    EXPECT_EQ(w.reaplicada(), "") << "no second re-application";
    EXPECT_EQ(w.count(kNaoEncontrado), 1);
}

TEST(Data, UnwritableFolderRetriesEveryTwoTenthsLoggingOncePerFailingStreak) {
    DataWorld w;
    // A data folder that is a regular file: nothing can be written below it, whoever runs the test.
    const fs::path blocked = w.dir() / "bloqueado";
    // A regular file where the folder should be makes writes fail by structure. Taking away
    // permissions would not stop a privileged user.
    ASSERT_TRUE(engine::Files::writeAllText(blocked, "x"));
    w.useDataFolder(blocked);
    w.start();
    Truck t = w.truck("Travado");
    w.world.runFor(2);
    // Attempts at 0.3 s and then each 0.2 s make about nine in two seconds, yet each message
    // appears once for the whole streak.
    EXPECT_EQ(w.count(kNaoEncontrado), 1);
    EXPECT_EQ(w.count(kErroSalvar), 1);
    // The retry is a scheduled call to loadGame, so it is still pending for as long as the folder
    // cannot be written.
    EXPECT_TRUE(t.data->isInvoking("loadGame"));

    // Writable again: the next retry writes the file and the one after it loads it.
    fs::remove(blocked);
    fs::create_directories(blocked);
    // Long enough for two retries of 0.2 s wherever the last one fell: the first creates the file,
    // the second reads it and ends the chain.
    w.world.runFor(0.45);
    EXPECT_TRUE(fs::exists(blocked / "Travado_save.txt"));
    EXPECT_EQ(w.count(std::string(kCarregados) + "Travado"), 1);
    EXPECT_FALSE(t.data->isInvoking("loadGame"));

    // A new failing streak logs again, once.
    fs::remove_all(blocked);
    ASSERT_TRUE(engine::Files::writeAllText(blocked, "x"));
    // Nothing is scheduled after the successful load, so the new streak has to be started by hand.
    // Success has also reset the once-per-streak logging, which takes both counts to 2.
    t.data->loadGame();
    w.world.runFor(2);
    EXPECT_EQ(w.count(kNaoEncontrado), 2);
    EXPECT_EQ(w.count(kErroSalvar), 2);
}

TEST(Data, MalformedFileIsLoggedKeptBesideItselfAndTheWorkshopStillReapplies) {
    // Cut off after the comma, but with two complete members before it. A reader that kept what it
    // had parsed so far would mark the truck as bought, which the check on isComprado rules out.
    const char* bad = "{\"peso\": 4100, \"isComprado\": 1,";
    DataWorld w;
    w.start();
    w.write("Quebrado", bad);
    Truck t = w.truck("Quebrado");
    w.world.runFor(0.35);
    EXPECT_EQ(w.count(kErroCarregar), 1);
    EXPECT_EQ(w.count(kCarregados), 0);
    // The re-application goes ahead with the default rim, as the broken file supplied no name.
    EXPECT_EQ(w.reaplicada(), "Original");
    EXPECT_EQ(t.data->isComprado, 0);
    auto kept = engine::Files::readAllText(w.dir() / "Quebrado_save.txt.bad");
    ASSERT_TRUE(kept);
    // The copy must match byte for byte, so that what was in the broken file can still be
    // recovered by hand.
    EXPECT_EQ(*kept, bad);
    // A later save replaces the file; the copy stays.
    t.data->Save();
    // Save writes valid JSON under the usual name, so the next load works, and the copy is left as
    // it was.
    EXPECT_TRUE(w.json("Quebrado").is_object());
    EXPECT_EQ(*engine::Files::readAllText(w.dir() / "Quebrado_save.txt.bad"), bad);
}

TEST(Data, ReadingKeepsWhatTheFileLacksAndIgnoresWhatTheRecordLacks) {
    struct Case {
        const char* name;
        const char* file;
        // Put on the record before the load, to show whether a file without the member leaves it
        // alone.
        int32_t compradoAntes;
        int32_t compradoDepois;
        // The mass expected on the truck's component, not just in the record, so the push to the
        // truck is covered too.
        float pesoDepois;
    };
    // A member is taken only if its type fits: true is no number for isComprado, and text is none
    // for peso. 1e39 is valid JSON but exceeds the largest float, about 3.4e38, so it counts as
    // absent instead of becoming infinity.
    const Case cases[] = {
        {"no isComprado, new copy", R"({"peso": 4500})", 0, 0, 4500},
        {"no isComprado, bought before", R"({"peso": 4500})", 1, 1, 4500},
        // Without a readable "peso" the mass stays the truck's own 4000 kg.
        {"unknown members", R"({"naoExiste": [1, 2], "isComprado": 1, "outro": {"x": 1}})", 0, 1, 4000},
        {"a member of another type", R"({"peso": "pesado", "isComprado": true})", 0, 0, 4000},
        {"numbers beyond a float", R"({"peso": 1e39, "steeringAngle": -1e300})", 0, 0, 4000},
    };
    for (const Case& c : cases) {
        DataWorld w;
        w.start();
        w.write("Caso", c.file);
        Truck t = w.truck("Caso");
        // Set after the truck is made and before the load at 0.3 s, so the load meets a record
        // that already has a value.
        t.data->isComprado = c.compradoAntes;
        w.world.runFor(0.35);
        // Unknown, mistyped and oversized members are not load errors; the file still counts as
        // loaded, once.
        EXPECT_EQ(w.count(kErroCarregar), 0) << c.name;
        EXPECT_EQ(w.count(kCarregados), 1) << c.name;
        EXPECT_EQ(t.data->isComprado, c.compradoDepois) << c.name;
        EXPECT_EQ(t.root->getComponent<game::RigidbodyConfig>()->rigValue, c.pesoDepois) << c.name;
        EXPECT_EQ(t.data->velocidadeMax, 80) << c.name;
    }
}

TEST(Data, LoadPushesEverySavedValueIntoTheTrucksComponents) {
    DataWorld w;
    w.start();
    w.write("Completo", R"({
        "steeringAngle": 55, "peso": 6100, "SpringMaxForce": 16000, "velocidadeMax": 120,
        "suspensaoTraseiraValue": 0.4, "suspensaoFrontalValue": 0.25,
        "posicaoRodaFL": {"x": -1.1, "y": 0.2, "z": 2.5}, "posicaoRodaRR1": {"x": 1.1, "z": -3},
        "ValueR": 0.9, "ValueG": 0.1, "ValueB": 0.2, "ValueA": 1, "ValueMetallic": 0.6, "ValueSmoothness": 0.3,
        "skinFolderPath": "abc123", "ValueRVidro": 0.1, "ValueAVidro": 0.7,
        "buzinaFolder": "/sons/buzina.ogg", "Rpm1500Folder": "/sons/motor.ogg",
        "nomesAcessorios": ["Farol", "Antena"], "posicaoAcessorio": [{"x": 1, "y": 2, "z": 3}, {"x": 4, "y": 5, "z": 6}],
        "rotacaoAcessorio": [{"x": 0, "y": 90, "z": 0}, {"x": 0, "y": 0, "z": 0}],
        "escalaAcessorio": [{"x": 1, "y": 1, "z": 1}, {"x": 2, "y": 2, "z": 2}],
        "gasolinaAtual": 37.5, "isComprado": 1})");
    Truck t = w.truck("Completo");
    auto* cor = t.root->getComponent<game::TruckColor>();
    // The material must be in place before the load, because the paint is pushed into it then.
    // ValueMetallic arrives as _Metallic and ValueSmoothness as _Glossiness.
    cor->Chassis = std::make_shared<engine::Material>();
    w.world.runFor(0.35);
    EXPECT_EQ(t.root->getComponent<game::SensibilidadeVolante>()->sensibilidade, 55);
    EXPECT_EQ(t.root->getComponent<game::RigidbodyConfig>()->rigValue, 6100);
    EXPECT_EQ(t.root->getComponent<game::BalancoCaminhao>()->balanco, 16000);
    EXPECT_FLOAT_EQ(t.root->getComponent<game::Suspensao>()->suspTras, 0.4f);
    EXPECT_FLOAT_EQ(t.root->getComponent<game::Suspensao>()->suspFrente, 0.25f);
    auto* rodas = t.root->getComponent<game::Rodas>();
    EXPECT_FLOAT_EQ(rodas->posSaveFL.z, 2.5f);
    EXPECT_FLOAT_EQ(rodas->posSaveRR1.x, 1.1f);
    // The saved vector for this wheel has no y, and the component ends up with zero there while x
    // is taken from the file.
    EXPECT_FLOAT_EQ(rodas->posSaveRR1.y, 0);
    EXPECT_FLOAT_EQ(cor->r, 0.9f);
    EXPECT_EQ(cor->skinF, "abc123");
    EXPECT_FLOAT_EQ(cor->Chassis->color.r, 0.9f);
    EXPECT_FLOAT_EQ(cor->Chassis->getFloat("_Metallic"), 0.6f);
    EXPECT_FLOAT_EQ(cor->Chassis->getFloat("_Glossiness"), 0.3f);
    EXPECT_FLOAT_EQ(t.root->getComponent<game::VidroColor>()->a, 0.7f);
    EXPECT_EQ(t.root->getComponent<game::SonsCaminhoes>()->buzinaF, "/sons/buzina.ogg");
    EXPECT_EQ(t.root->getComponent<game::SonsCaminhoes>()->Rpm1500F, "/sons/motor.ogg");
    auto* acessorios = t.root->getComponent<game::AcessoriosCaminhao>();
    EXPECT_EQ(*acessorios->nomesAcessorios, (std::vector<std::string>{"Farol", "Antena"}));
    EXPECT_FLOAT_EQ((*acessorios->escalaAcessorio)[1].y, 2);
    // Handed over, not copied.
    EXPECT_EQ(acessorios->nomesAcessorios, t.data->nomesAcessorios);
    // These compare the pointers, not the contents: an equal copy would fail. Truck and record
    // share one list, so an accessory added through either is seen by both.
    EXPECT_EQ(acessorios->posicaoAcessorio, t.data->posicaoAcessorio);
    EXPECT_EQ(t.root->getComponent<game::Gasolina>()->amount, 37.5f);
    EXPECT_EQ(t.data->isComprado, 1);
}

TEST(Data, AFirstSaveKeepsTheModelsOwnPaint) {
    DataWorld w;
    w.start();
    Truck t = w.truck("Vermelho");
    auto* cor = t.root->getComponent<game::TruckColor>();
    // The paint is set on the material alone, before the first save at 0.3 s. The component's own
    // colour values are not touched, so what reaches the file must come from the material.
    cor->Chassis = std::make_shared<engine::Material>();
    cor->Chassis->color = engine::Color(0.8f, 0.1f, 0.1f, 1);
    cor->Chassis->setFloat("_Metallic", 0.4f);
    auto* vidro = t.root->getComponent<game::VidroColor>();
    vidro->Vidro = std::make_shared<engine::Material>();
    vidro->Vidro->color = engine::Color(0.2f, 0.3f, 0.4f, 0.6f);
    // Covers both steps: the save at 0.3 s that creates the file and the load at 0.5 s that reads
    // it back.
    w.world.runFor(0.7);
    const engine::Json file = w.json("Vermelho");
    EXPECT_FLOAT_EQ(file["ValueR"].get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(file["ValueMetallic"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(file["ValueAVidro"].get<float>(), 0.6f);
    EXPECT_EQ(w.count(std::string(kCarregados) + "Vermelho"), 1);
    // The load pushes the file's colours back into the material. Had the first save written the
    // component's defaults, the red would be lost at this point.
    EXPECT_FLOAT_EQ(cor->Chassis->color.r, 0.8f);
    EXPECT_FLOAT_EQ(cor->Chassis->color.a, 1);
    EXPECT_FLOAT_EQ(vidro->Vidro->color.b, 0.4f);
}

TEST(Data, APaintPushWithoutMaterialLeavesTheRestOfTheLoad) {
    DataWorld w;
    w.start();
    w.write("SemCor", R"({"ValueR": 0.5, "ValueRVidro": 0.4, "buzinaFolder": "/b.ogg", "gasolinaAtual": 12})");
    // This truck has no materials, so the colours have nowhere to go. The components must still
    // take the numbers, and the sound and fuel must still arrive.
    Truck t = w.truck("SemCor");
    w.world.runFor(0.35);
    EXPECT_EQ(w.count(kErroCarregar), 0);
    EXPECT_FLOAT_EQ(t.root->getComponent<game::TruckColor>()->r, 0.5f);
    EXPECT_FLOAT_EQ(t.root->getComponent<game::VidroColor>()->r, 0.4f);
    EXPECT_EQ(t.root->getComponent<game::SonsCaminhoes>()->buzinaF, "/b.ogg");
    EXPECT_EQ(t.root->getComponent<game::Gasolina>()->amount, 12);
}

TEST(Data, RimNamesOtherThanOriginalHideTheStockRightWheelMeshes) {
    struct Case {
        const char* frente;
        const char* tras;
        bool frenteVisivel;
        bool trasVisivel;
    };
    // The comparison is exact: "original" in lower case and an empty name both count as another
    // rim and hide the stock mesh. Front and back are decided separately.
    const Case cases[] = {{"Aro22", "Original", false, true},
                          {"Original", "Aro19", true, false},
                          {"Original", "Original", true, true},
                          {"original", "", false, false}};
    for (const Case& c : cases) {
        DataWorld w;
        w.start();
        w.write("Rodas", std::string(R"({"wheelFName": ")") + c.frente + R"(", "wheelBName": ")" + c.tras + "\"}");
        Truck t = w.truck("Rodas");
        w.world.runFor(0.35);
        EXPECT_EQ(t.frontRight->getComponent<engine::MeshRenderer>()->enabled(), c.frenteVisivel) << c.frente;
        EXPECT_EQ(t.backRight->getComponent<engine::MeshRenderer>()->enabled(), c.trasVisivel) << c.tras;
        EXPECT_EQ(t.root->getComponent<game::Rodas>()->wheelFrontName, c.frente);
        // The workshop is given the saved rim.
        EXPECT_EQ(w.reaplicada(), c.frente);
        // The names go to the workshop as saved, the empty one included; they are not replaced by
        // the default.
        EXPECT_EQ(w.reaplicadaTras(), c.tras);
    }
}

TEST(Data, TruckDestroyedBeforeItsLoadReadsAndWritesNothing) {
    DataWorld w;
    w.start();
    Truck t = w.truck("Breve");
    // Well short of the 0.3 s delay, so the truck goes while its first load is still pending.
    w.world.runFor(0.1);
    w.world.scene().destroy(t.root);
    w.world.runFor(1);
    // A pending load that outlived its truck would find no file and create one, so the missing
    // file shows that the call went away with the object.
    EXPECT_FALSE(fs::exists(w.file("Breve")));
    EXPECT_EQ(w.count(kNaoEncontrado), 0);
    EXPECT_EQ(w.count(kCarregados), 0);
    EXPECT_EQ(w.reaplicada(), "");
}

TEST(Data, TwoTrucksOfTheSameNameShareOneFile) {
    DataWorld w;
    w.start();
    Truck a = w.truck("Gemeo");
    // Lets the first truck create and load its file. Otherwise its own pending load could come
    // after the values set below.
    w.world.runFor(0.6);
    a.data->isComprado = 1;
    a.root->getComponent<game::Gasolina>()->amount = 42;
    a.data->Save();
    Truck b = w.truck("Gemeo");
    // The path is built from the name, so equal names meet in one file, and the second truck
    // starts with what the first one saved.
    EXPECT_EQ(a.data->path, b.data->path);
    w.world.runFor(0.35);
    EXPECT_EQ(b.data->isComprado, 1);
    EXPECT_EQ(b.root->getComponent<game::Gasolina>()->amount, 42);
}

TEST(SaveFileName, PlainNamesStayAndHostileOnesBecomeOneComponentInTheFolder) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Slashes, backslashes, control characters and 0x7f each become an underscore, while spaces,
    // brackets and accented letters stay. Names made of dots alone lose the dots: ".." turns into
    // "__", and with "_save.txt" that makes three underscores. One literal is split after \x01
    // because the hex escape would take in the b, and the explicit length of 5 keeps the embedded
    // zero.
    const Case cases[] = {
        {"CaminhaoPadrao", "CaminhaoPadrao_save.txt"},
        {"Scania R450 (azul)", "Scania R450 (azul)_save.txt"},
        {"Caminhão Baú", "Caminhão Baú_save.txt"},
        {"..x", "..x_save.txt"},
        {"../x", ".._x_save.txt"},
        {"a/b", "a_b_save.txt"},
        {"a\\b", "a_b_save.txt"},
        {"..", "___save.txt"},
        {".", "__save.txt"},
        {"/", "__save.txt"},
        {"", "_save.txt"},
        {std::string("a\x01") + "b\nc", "a_b_c_save.txt"},
        {std::string("nul\0l", 5), "nul_l_save.txt"},
        {"x\x7f", "x__save.txt"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        auto path = game::SaveFileName::in(dir.path(), c.name);
        // The name is printed but not required to be pretty: even an empty one must give a path.
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(path->filename().string(), c.file) << c.name;
        // The parent must be the folder itself, so a name cannot add a level or climb out of it.
        EXPECT_EQ(path->parent_path(), dir.path()) << c.name;
    }
    // The folder given with a trailing separator names the same place.
    EXPECT_EQ(game::SaveFileName::in(dir.path() / "", "a")->parent_path(), dir.path());
}

TEST(Data, HostileTruckNameSavesInsideTheDataFolder) {
    DataWorld w;
    // The data folder lies one level down, so a save that followed "../" would land in the
    // temporary folder, where the test can look for it.
    const fs::path inner = w.dir() / "dados";
    fs::create_directories(inner);
    w.useDataFolder(inner);
    w.start();
    Truck t = w.truck("../x");
    w.world.runFor(0.6);
    EXPECT_TRUE(fs::exists(inner / ".._x_save.txt"));
    EXPECT_FALSE(fs::exists(w.dir() / "x_save.txt"));
    EXPECT_EQ(fs::path(t.data->path).parent_path(), inner);
    // The log shows the truck's real name; the replacement applies to the file name alone.
    EXPECT_EQ(w.count(std::string(kCarregados) + "../x"), 1);
}

TEST(Data, NonFiniteValuesAreWrittenAsNullAndReadAsAbsent) {
    DataWorld w;
    w.start();
    Truck t = w.truck("Infinito");
    // The first save and load are over by now, so the call to loadGame below is the only one that
    // can change the values.
    w.world.runFor(0.6);
    auto* rig = t.root->getComponent<game::RigidbodyConfig>();
    rig->rigValue = std::numeric_limits<float>::quiet_NaN();
    t.root->getComponent<game::Gasolina>()->amount = std::numeric_limits<float>::infinity();
    t.data->Save();
    const engine::Json file = w.json("Infinito");
    ASSERT_TRUE(file.is_object());
    // JSON has no notation for NaN or infinity, so both are written as null and the rest of the
    // file stays readable.
    EXPECT_TRUE(file["peso"].is_null());
    EXPECT_TRUE(file["gasolinaAtual"].is_null());
    rig->rigValue = 3000;
    // The record copies the mass from the component as frames run. Without this frame it would
    // still hold the old value when the load pushes it back.
    w.world.runFrames(1);
    t.data->loadGame();
    EXPECT_EQ(w.count(kErroCarregar), 0);
    // Absent members keep what the record holds: the mirrored mass, the fuel as the last save left it.
    EXPECT_EQ(rig->rigValue, 3000);
}

TEST(Data, UnequalAccessoryListsAreCutToTheShortestWithAWarningEach) {
    DataWorld w;
    w.start();
    // The scale list is the shortest with one entry, so the other three are cut to one and each
    // gives a warning, while the scales themselves give none: three in all.
    w.write("Acessorios", R"({
        "nomesAcessorios": ["A", "B", "C"],
        "posicaoAcessorio": [{"x": 1, "y": 1, "z": 1}, {"x": 2, "y": 2, "z": 2}],
        "rotacaoAcessorio": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 0, "z": 0}],
        "escalaAcessorio": [{"x": 1, "y": 1, "z": 1}]})");
    Truck t = w.truck("Acessorios");
    w.world.runFor(0.35);
    auto* acessorios = t.root->getComponent<game::AcessoriosCaminhao>();
    // The front of the list is kept, so the remaining name still goes with the position, rotation
    // and scale of the same index.
    EXPECT_EQ(*acessorios->nomesAcessorios, std::vector<std::string>{"A"});
    EXPECT_EQ(acessorios->posicaoAcessorio->size(), 1u);
    EXPECT_EQ(acessorios->rotacaoAcessorio->size(), 1u);
    EXPECT_EQ(acessorios->escalaAcessorio->size(), 1u);
    EXPECT_EQ(w.count("as the accessory lists differ in length"), 3);
}

TEST(Data, SaveHandsTheAccessoryListsOverAndWritesThem) {
    DataWorld w;
    w.start();
    Truck t = w.truck("Lista");
    w.world.runFor(0.6);
    auto* acessorios = t.root->getComponent<game::AcessoriosCaminhao>();
    // One entry goes into each of the four lists, since a load cuts them to the shortest and would
    // drop an accessory that lacked any of its parts.
    acessorios->nomesAcessorios->push_back("Buzina");
    acessorios->posicaoAcessorio->push_back({1, 2, 3});
    acessorios->rotacaoAcessorio->push_back({0, 0, 0});
    acessorios->escalaAcessorio->push_back({1, 1, 1});
    t.data->Save();
    // Pointer comparison again: after a save the record and the component hold the same lists.
    EXPECT_EQ(t.data->nomesAcessorios, acessorios->nomesAcessorios);
    EXPECT_EQ(t.data->escalaAcessorio, acessorios->escalaAcessorio);
    const engine::Json file = w.json("Lista");
    EXPECT_EQ(file["nomesAcessorios"], engine::Json::array({"Buzina"}));
    EXPECT_EQ(file["posicaoAcessorio"][0]["z"], 3);
    // The workshop's list is a separate one, and adding to the truck's accessories leaves it
    // empty.
    EXPECT_TRUE(file["acessoriosOficina"].empty());
}

TEST(Data, KeyOSavesUnlessATextFieldHasFocus) {
    DataWorld w;
    w.start();
    w.truck("Tecla");
    w.world.runFor(0.6);
    // Creating the file and the workshop's re-application have already saved, so the checks
    // compare with this count and not with zero.
    const int antes = w.count(kSalvos);
    auto& input = w.world.engine().input();
    input.setTextFieldFocused(true);
    input.setKey(engine::Key::O, true);
    w.world.runFrames(1);
    input.setKey(engine::Key::O, false);
    // The release needs a frame of its own; without it the next press would not be seen as a new
    // one.
    w.world.runFrames(1);
    EXPECT_EQ(w.count(kSalvos), antes);
    input.setTextFieldFocused(false);
    input.setKey(engine::Key::O, true);
    w.world.runFrames(1);
    input.setKey(engine::Key::O, false);
    w.world.runFrames(1);
    // One save for one press, although frames ran both with the key down and after its release.
    EXPECT_EQ(w.count(std::string(kSalvos) + "Tecla em: "), antes + 1);
}

TEST(Data, PauseAndQuitSaveEveryTruckPresentButResumingDoesNot) {
    DataWorld w;
    w.start();
    w.truck("Primeiro");
    w.truck("Segundo");
    w.world.runFor(0.6);
    // Including the text after the name ties the count to that exact truck and not to one whose
    // name merely starts the same way.
    auto salvos = [&](const char* name) { return w.count(std::string(kSalvos) + name + " em: "); };
    const int a = salvos("Primeiro"), b = salvos("Segundo");
    w.world.engine().notifyApplicationPause(true);
    EXPECT_EQ(salvos("Primeiro"), a + 1);
    EXPECT_EQ(salvos("Segundo"), b + 1);
    // Resuming sends the same notification with false, and that must not write anything.
    w.world.engine().notifyApplicationPause(false);
    EXPECT_EQ(salvos("Primeiro"), a + 1);
    w.world.engine().notifyApplicationQuit();
    // One save from the pause and one from quitting; the resume between them added none.
    EXPECT_EQ(salvos("Primeiro"), a + 2);
    EXPECT_EQ(salvos("Segundo"), b + 2);
}

TEST(Data, LookUpsFollowTheirActiveRulesAndWarnAboutMissingParts) {
    DataWorld w;
    w.start();
    engine::Scene& scene = w.world.scene();
    engine::GameObject* root = scene.createObject("Partes");
    auto* data = root->addComponent<Data>();
    // The inactive child carries three components that are looked up under different rules: the
    // suspension is found there, the wheels and the paint are not.
    engine::GameObject* off = scene.createObject("Desligado", root);
    off->setActive(false);
    auto* susp = off->addComponent<game::Suspensao>();
    off->addComponent<game::Rodas>();
    off->addComponent<game::TruckColor>();
    engine::GameObject* child = scene.createObject("Filho", root);
    // Fuel sits on an active child, so the failed look-up below comes from the place and not from
    // the active state.
    child->addComponent<game::Gasolina>();
    data->pegarScripts();
    EXPECT_EQ(data->susp.get(), susp);  // inactive objects included
    EXPECT_FALSE(data->rd);             // active objects only
    EXPECT_FALSE(data->ColorT);
    EXPECT_FALSE(data->gas);  // the truck's own object only
    // A missing part is a warning that names the part and the truck; the look-up carries on and
    // the path is still set.
    EXPECT_EQ(w.count("BalancoCaminhao não encontrado em Partes"), 1);
    EXPECT_EQ(w.count("VehicleController não encontrado em Partes"), 1);
    EXPECT_EQ(data->path, (w.dir() / "Partes_save.txt").string());
}

}  // namespace

TEST(Data, ATruckNamedLikeTheDriverCopyKeepsNoSaveFileAndTheClothesFileKeepsTheClothes) {
    DataWorld w;
    w.start();
    // Valid JSON but no truck save. If it were loaded or saved over, the comparison below would
    // fail.
    const std::string clothes = "{\n    \"IndexBone\": 2\n}";
    w.write("Player(Clone)", clothes);
    // pegarScripts is left to the test because it settles the save path, and the name of the
    // clothes file has to be known by then.
    Truck t = w.truck("Player(Clone)", false);
    t.data->clothesFileName = "Player(Clone)_save.txt";
    t.data->pegarScripts();
    w.world.runFor(2);
    // Both ways to the file are tried: the timed load during the two seconds, and a direct save.
    // With an empty path neither touches it.
    t.data->Save();
    EXPECT_EQ(w.read("Player(Clone)"), clothes);
    EXPECT_TRUE(t.data->path.empty());
    // The warning comes once for the truck and is not repeated by the later save.
    EXPECT_EQ(w.count("would save into the driver's clothes file"), 1);
    EXPECT_EQ(w.count(kNaoEncontrado), 0);
    EXPECT_EQ(w.count(kCarregados), 0);
    // Another truck is saved as before.
    Truck other = w.truck("Outro", false);
    // The same clothes file name is set here, so it is the clash of names, not the setting itself,
    // that stops a truck from saving.
    other.data->clothesFileName = "Player(Clone)_save.txt";
    other.data->pegarScripts();
    w.world.runFor(0.6);
    EXPECT_TRUE(fs::exists(w.file("Outro")));
}
