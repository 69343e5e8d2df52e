// The dealership in the whole game scene: browsing, the panel's texts, buying, renting, the lock state across
// restarts, the drive gate, the workshop save button and the card press.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Mensagem.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/Data.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using game::Data;
using game::SelecaoCarro;

const std::string kPanel = "CanvasMenu/MenuConcessionaria/";

// Stands in for rigging on the dealership's copies: the copy gets its save component, set up in the frame after
// it was made (rigging does it in the same frame). A copy rigging already gave a set-up save component keeps it.
class RiggingStandIn : public engine::Component {
public:
    bool semData = false;  // a template that came rigged: no save component
    void start() override {
        auto* selecao = scene().findObjectOfType<SelecaoCarro>();
        if (semData || !selecao || selecao->vehiclePrefab.get() != &gameObject()) return;
        Data* data = getComponent<Data>();
        if (!data) data = gameObject().addComponent<Data>();
        if (data->path.empty()) data->pegarScripts();
    }
};

struct Modelo {
    Modelo(std::string nome_, bool dados_ = true, float preco_ = 0, std::string nomeCatalogo_ = {},
           bool semData_ = false)
        : nome(std::move(nome_)), dados(dados_), preco(preco_), nomeCatalogo(std::move(nomeCatalogo_)),
          semData(semData_) {}
    std::string nome;
    bool dados;  // carries catalogue data
    float preco;
    std::string nomeCatalogo;
    bool semData;
};

struct Dealership {
    game_test::Game g;
    game::SelecaoCarro* selecao = nullptr;
    game::ModSystem* mod = nullptr;
    game::Dinheiro* dinheiro = nullptr;

    Dealership() { g.createdProfile(); }

    // Launches the game with `modelos` as the whole truck catalogue and opens the dealership on entry 0.
    void open(const std::vector<Modelo>& modelos, bool abrir = true) {
        g.launch();
        selecao = g.one<SelecaoCarro>();
        mod = g.one<game::ModSystem>();
        dinheiro = g.one<game::Dinheiro>();
        mod->listVehicles.clear();
        for (const Modelo& m : modelos) {
            auto* t = g.world.scene().createObject(m.nome);
            t->transform().setPosition({0, -100, 0});
            if (m.dados) {
                auto* d = t->addComponent<game::DadosCaminhao>();
                d->precoCaminhao = m.preco;
                d->nome = m.nomeCatalogo.empty() ? m.nome : m.nomeCatalogo;
            }
            // A template that came rigged carries its controller, and rigging leaves its copies alone.
            if (m.semData) t->addComponent<engine::VehicleController>();
            t->addComponent<RiggingStandIn>()->semData = m.semData;
            mod->listVehicles.emplace_back(t);
        }
        // The start-up slideshow, then the main menu.
        ASSERT_TRUE(g.world.runUntil([&] { return g.object("CanvasMenu/MenuPrincipal").activeInHierarchy(); }, 60));
        if (!abrir) return;
        g.press("CanvasMenu/MenuPrincipal/BtnConcessionaria");
        ASSERT_TRUE(g.world.runUntil([&] { return mod->modsCarregados; }, 1e5));
        selecao->indexVehicle = 0;
        selecao->instanceVehicle(0, selecao->spawnPosition.get());
        selecao->UpdateHUD();
        settle();
    }
    // Long enough for the copy's save file to be loaded (and made, when missing).
    void settle() { g.world.runFor(0.7); }
    void press(const std::string& button) { g.press(kPanel + button); }
    bool shown(const std::string& path) { return g.object(kPanel + path).activeInHierarchy(); }
    std::string nome() { return g.text(kPanel + "Menu2/NomeCaminhao"); }
    std::string preco() { return g.text(kPanel + "Menu2/PrecoCaminhao"); }
    Data* data() { return selecao->vehiclePrefab ? selecao->vehiclePrefab->getComponent<Data>() : nullptr; }
    bool locked() {
        g.world.runFrames(1);
        const bool lockedView = !shown("BtnDirigir") && shown("BtnComprar") && shown("BtnAlugar") && shown("Cadeado");
        const bool openView = shown("BtnDirigir") && !shown("BtnComprar") && !shown("BtnAlugar") && !shown("Cadeado");
        EXPECT_TRUE(lockedView || openView);
        return lockedView;
    }
    int count(const std::string& text) { return g.world.log().count(text); }
    // A message pop-up: the top-level copies of the message template showing `text`.
    int popups(const std::string& text) {
        int n = 0;
        for (size_t i = 0; i < g.world.scene().rootCount(); ++i)
            if (auto* m = g.world.scene().root(i)->getComponent<game::Mensagem>()) n += m->mensagem == text;
        return n;
    }
    // What a case says it shows: a pop-up's text after "[mensagem] ", otherwise a log line.
    int shows(const std::string& what) {
        const std::string popup = "[mensagem] ";
        return what.rfind(popup, 0) == 0 ? popups(what.substr(popup.size())) : count(what);
    }
};

const std::vector<Modelo> kTres = {{"Leve", true, 60000}, {"Medio", true, 95000}, {"Pesado", true, 150000}};

TEST(SelecaoCarro, BrowsingThreeTrucksWrapsBothWaysAndHidesPreviousAtTheFirst) {
    Dealership d;
    d.open(kTres);
    EXPECT_FALSE(d.shown("BtnAnterior"));
    const std::vector<int> next = {1, 2, 0};
    for (int expected : next) {
        d.press("BtnProximo");
        EXPECT_EQ(d.selecao->indexVehicle, expected);
        ASSERT_TRUE(d.selecao->vehiclePrefab);
        EXPECT_EQ(d.selecao->vehiclePrefab->name(), kTres[size_t(expected)].nome);
        EXPECT_EQ(d.shown("BtnAnterior"), expected > 0);
        EXPECT_TRUE(d.shown("BtnProximo"));
    }
    d.press("BtnProximo");
    d.press("BtnAnterior");
    EXPECT_EQ(d.selecao->indexVehicle, 0);
    d.selecao->previousVehicle();
    EXPECT_EQ(d.selecao->indexVehicle, 2);
    EXPECT_EQ(d.nome(), "Pesado");
    EXPECT_EQ(d.preco(), "R$ 150.000,00");
    EXPECT_GE(d.count("Não é núlo"), 5);
    // Both copies live in the frame of a browse, one after it.
    d.press("BtnProximo");
    d.g.world.runFrames(1);
    int copias = 0;
    for (const Modelo& m : kTres)
        for (size_t i = 0; i < d.g.world.scene().rootCount(); ++i)
            if (d.g.world.scene().root(i)->name() == m.nome) ++copias;
    EXPECT_EQ(copias, 4);  // three templates and the one copy
}

TEST(SelecaoCarro, ARiggingFailureIsLoggedAndTheDealershipGoesOn) {
    // The test templates have no wheels: rigging fails on every copy.
    Dealership d;
    d.open(kTres);
    EXPECT_GE(d.count("ERRO REAL: "), 1);
    const int falhas = d.count("ERRO REAL: ");
    d.press("BtnProximo");
    EXPECT_EQ(d.count("ERRO REAL: "), falhas + 1);
    EXPECT_EQ(d.selecao->vehiclePrefab->name(), "Medio");
    EXPECT_EQ(d.nome(), "Medio");
    d.settle();
    d.press("BtnComprar");
    EXPECT_FALSE(d.locked());
    EXPECT_EQ(d.dinheiro->dinheiro, 5000);
}

TEST(SelecaoCarro, BuyingTakesThePriceOnlyWhenThePurchaseIsRecorded) {
    struct Case {
        const char* name;
        Modelo modelo;
        float saldo;
        float saldoDepois;
        bool comprado;
        const char* log;
        double espera = 0.7;  // seconds between the copy and the press
        bool semEscrita = false;
    };
    const Case cases[] = {
        {"price equal to the balance", {"Igual", true, 95000}, 95000, 0, true, "Dados salvos para Igual"},
        {"price 0", {"Gratis", true, 0}, 100000, 100000, false,
         "[mensagem] ALUGUE OU COMPRE O CAMINHÃO PARA PROSSEGUIR."},
        {"short balance", {"Caro", true, 150000}, 100000, 100000, false, "[mensagem] SALDO INSUFICIENTE, ALUGUE COM (ADS)"},
        {"no catalogue data", {"SemDados", false, 0}, 100000, 100000, false, "DadosCaminhao não encontrado no objeto!"},
        {"no save component", {"Montado", true, 50000, "", true}, 100000, 100000, false, "is not sold"},
        {"inside the first 0.3 s", {"Cedo", true, 50000}, 100000, 100000, false, "is not loaded yet", 0.1},
        {"save not written", {"Travado", true, 50000}, 100000, 100000, false, "was not recorded, nothing is charged",
         0.7, true},
    };
    for (const Case& c : cases) {
        Dealership d;
        d.open({c.modelo}, true);
        d.g.world.runFrames(1);
        // The copy the press applies to is made now, `espera` seconds before it.
        d.selecao->instanceVehicle(0, d.selecao->spawnPosition.get());
        d.selecao->UpdateHUD();
        d.g.world.runFor(c.espera);
        d.dinheiro->dinheiro = c.saldo;
        if (c.semEscrita) {
            ASSERT_TRUE(engine::Files::writeAllText(d.g.world.dataDir() / "arquivo", "x"));
            d.data()->path = (d.g.world.dataDir() / "arquivo" / "Travado_save.txt").string();
        }
        d.press("BtnComprar");
        EXPECT_EQ(d.dinheiro->dinheiro, c.saldoDepois) << c.name;
        EXPECT_EQ(d.selecao->isDesbloqueado[0], c.comprado) << c.name;
        EXPECT_EQ(d.locked(), !c.comprado) << c.name;
        EXPECT_GE(d.shows(c.log), 1) << c.name;
        if (d.data()) {
            EXPECT_EQ(d.data()->isComprado, c.comprado ? 1 : 0) << c.name;
        }
    }
}

TEST(SelecaoCarro, APurchaseSurvivesARestartAndARentalSurvivesBrowsingButNotAReload) {
    Dealership d;
    d.open(kTres);
    ASSERT_TRUE(d.locked());
    d.press("BtnProximo");
    d.settle();
    d.press("BtnComprar");
    EXPECT_EQ(d.dinheiro->dinheiro, 5000);
    EXPECT_FALSE(d.locked());
    // The purchase is in the truck's own file.
    auto file = engine::json::parse(*engine::Files::readAllText(d.g.world.dataDir() / "Medio_save.txt"));
    ASSERT_TRUE(file);
    EXPECT_EQ((*file.value)["isComprado"], 1);

    // Rent the heaviest by advertisement (the tester build grants it): unlocked while browsing away and back.
    d.g.one<game::PexloManager>()->ad = true;
    d.press("BtnProximo");
    d.settle();
    ASSERT_TRUE(d.locked());
    d.press("BtnAlugar");
    EXPECT_FALSE(d.locked());
    d.press("BtnProximo");
    d.settle();
    EXPECT_TRUE(d.locked());
    d.press("BtnProximo");
    d.press("BtnProximo");
    d.settle();
    EXPECT_FALSE(d.locked());

    // The next launch over the same data folder: bought stays, rented goes.
    d.open(kTres);
    EXPECT_TRUE(d.locked());
    d.press("BtnProximo");
    // Until its file is read the bought truck still shows locked.
    EXPECT_TRUE(d.locked());
    d.settle();
    EXPECT_FALSE(d.locked());
    d.press("BtnProximo");
    d.settle();
    EXPECT_TRUE(d.locked());
}

TEST(SelecaoCarro, AnotherTrucksPurchaseDoesNotUnlockAnIndexChangedWithoutACopy) {
    Dealership d;
    d.open(kTres);
    d.press("BtnComprar");
    ASSERT_FALSE(d.locked());
    // Profile creation picks its starter truck by index alone; the bought copy on display is not that truck.
    d.selecao->indexVehicle = 2;
    EXPECT_TRUE(d.locked());
    EXPECT_FALSE(d.selecao->isDesbloqueado[2]);
    // An index without an unlock flag counts as locked.
    d.selecao->indexVehicle = 7;
    EXPECT_TRUE(d.locked());
}

TEST(SelecaoCarro, AnEmptyCatalogueShowsNothingAndBrowsesNowhere) {
    Dealership d;
    d.open({}, false);
    const auto* antes = d.selecao->vehiclePrefab.get();
    d.selecao->nextVehicle();
    d.selecao->previousVehicle();
    EXPECT_EQ(d.selecao->vehiclePrefab.get(), antes);
    EXPECT_EQ(d.selecao->indexVehicle, 0);
    d.selecao->UpdateHUD();
    EXPECT_FALSE(d.g.object(kPanel + "BtnDirigir").activeSelf());
    EXPECT_FALSE(d.g.object(kPanel + "BtnAlugar").activeSelf());
    d.selecao->comprarCaminhao();
    EXPECT_EQ(d.count("Índice fora do limite!"), 1);
}

TEST(SelecaoCarro, PanelTextsFollowTheCatalogueData) {
    Dealership d;
    d.open({{"SemDados", false}, {"Barato", true, 1234.5f, "Baú Leve"}, {"Zero", true, 0, "Zero km"}}, false);
    // Before the models are imported every truck is generic, whatever its data.
    d.selecao->indexVehicle = 1;
    d.selecao->instanceVehicle(1, d.selecao->spawnPosition.get());
    d.selecao->UpdateHUD();
    EXPECT_EQ(d.nome(), "Genérico");
    EXPECT_EQ(d.preco(), "Valor Não Configurado");
    d.g.press("CanvasMenu/MenuPrincipal/BtnConcessionaria");
    ASSERT_TRUE(d.g.world.runUntil([&] { return d.mod->modsCarregados; }, 1e5));
    d.selecao->UpdateHUD();
    EXPECT_EQ(d.nome(), "Baú Leve");
    EXPECT_EQ(d.preco(), "R$ 1.234,50");
    d.press("BtnProximo");
    EXPECT_EQ(d.nome(), "Zero km");
    EXPECT_EQ(d.preco(), "Valor Não Configurado");
    d.press("BtnProximo");
    EXPECT_EQ(d.nome(), "Genérico");
    EXPECT_EQ(d.preco(), "Valor Não Configurado");
}

TEST(SelecaoCarro, DrivingALockedTruckOnlyShowsTheMessage) {
    Dealership d;
    d.open(kTres);
    ASSERT_TRUE(d.locked());
    auto* hud = d.g.one<game::HUDGame>();
    ASSERT_TRUE(hud && hud->menuConcessionaria && hud->menuSelecaoSpawn);
    d.selecao->driveVehicle();
    EXPECT_EQ(d.popups("Desbloqueie ou Compre"), 1);
    EXPECT_TRUE(hud->menuConcessionaria->activeSelf()) << "no drive";
    for (auto& modelo : d.mod->listVehicles) EXPECT_TRUE(modelo->activeSelf());
    d.press("BtnComprar");
    ASSERT_FALSE(d.locked());
    d.press("BtnDirigir");
    EXPECT_FALSE(hud->menuConcessionaria->activeSelf()) << "the dealership drive began";
    for (auto& modelo : d.mod->listVehicles) EXPECT_FALSE(modelo->activeSelf());
}

TEST(SelecaoCarro, WorkshopSaveButtonSavesTheTruckCurrentAtThePressOnce) {
    Dealership d;
    d.open(kTres);
    for (int i = 0; i < 4; ++i) {
        d.press("BtnProximo");
        d.settle();
    }
    ASSERT_EQ(d.selecao->vehiclePrefab->name(), "Medio");
    d.press("Menu2/BtnGaragem");
    EXPECT_TRUE(d.shown("MenuGaragem"));
    EXPECT_FALSE(d.shown("Menu2"));
    const int medio = d.count("Dados salvos para Medio"), outros = d.count("Dados salvos para ");
    // The save button sits in the workshop menu, which the workshop zone shows.
    d.g.object("CanvasOficina/MenuOficina").setActive(true);
    d.g.press("CanvasOficina/MenuOficina/BtnSalvarOficina");
    EXPECT_EQ(d.count("Dados salvos para Medio"), medio + 1);
    EXPECT_EQ(d.count("Dados salvos para "), outros + 1);
}

TEST(SelecaoCarro, ACardPressBindsTheHudToTheNewTruckBeforeTheRefresh) {
    Dealership d;
    d.open(kTres);
    d.g.world.runFrames(1);
    auto* cards = &d.g.object(kPanel + "Menu1/Cards");
    ASSERT_EQ(cards->childCount(), 3u);
    d.g.world.log().clear();
    auto* card = cards->child(2)->getComponent<engine::Button>();
    ASSERT_TRUE(card);
    card->onPointerClick({});
    EXPECT_EQ(d.selecao->indexVehicle, 2);
    // The binding now drives the new truck's controller and its camera pivot.
    auto* bound = d.g.one<game::UpdateHud>();
    ASSERT_EQ(d.selecao->vehiclePrefab->name(), "Pesado");
    EXPECT_EQ(bound->vh.get(), d.selecao->vehiclePrefab->getComponent<engine::VehicleController>());
    ASSERT_TRUE(bound->cam->target);
    EXPECT_EQ(&bound->cam->target->root(), d.selecao->vehiclePrefab.get());
    EXPECT_EQ(d.nome(), "Pesado");
}

}  // namespace
