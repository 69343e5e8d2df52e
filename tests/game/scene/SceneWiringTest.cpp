// Every reference between the subsystems' scene parts is set once the game scene is built.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/net/client/NetClient.h"
#include "engine/net/client/PoseSync.h"
#include "game/freight/Guincho.h"
#include "engine/vehicle/VehicleController.h"
#include "game/lobby/SelectTruckSystem.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModMapSystem.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/shell/Carregamento.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/Languages.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

using namespace game;

// Compares pointers, so a field must reach the very object that the scene holds and not merely one
// of the same type. Lookups by path pin a reference to its place in the hierarchy, which means
// that renaming or moving one of these objects breaks the test as well.
TEST(SceneWiring, EveryCrossReferenceIsSet) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<SelecaoCarro>();
    auto* mod = g.one<ModSystem>();
    auto* reboques = g.one<LoadReboque>();
    auto* mapas = g.one<ModMapSystem>();
    auto* hud = g.one<HUDGame>();
    auto* menus = g.one<HudMenu>();
    auto* lang = g.one<Languages>();
    auto* pexlo = g.one<PexloManager>();
    auto* profile = g.one<CreateProfile>();
    auto* carregamento = g.one<Carregamento>();
    // Each of these is dereferenced further down, so a missing part has to end the test here. It
    // also keeps a null field from matching a null part in the comparisons.
    ASSERT_TRUE(selecao && mod && reboques && mapas && hud && menus && lang && pexlo && profile && carregamento);
    const std::string dealership = "CanvasMenu/MenuConcessionaria";

    EXPECT_EQ(selecao->mod.get(), mod);
    EXPECT_EQ(selecao->hudGame.get(), hud);
    EXPECT_EQ(selecao->spawnPosition.get(), &g.object("VitrineConcessionaria"));

    EXPECT_EQ(profile->selecao.get(), selecao);
    EXPECT_EQ(profile->newMap.get(), g.one<NewMapActivate>());
    EXPECT_EQ(pexlo->selecao.get(), selecao);
    EXPECT_EQ(pexlo->guincho.get(), g.one<Guincho>());
    EXPECT_EQ(carregamento->hudGame.get(), hud);
    EXPECT_EQ(carregamento->hudMenu.get(), menus);
    // Two owners have to agree here: the object Languages uses as its canvas is the language menu
    // that HudMenu holds.
    EXPECT_EQ(lang->canvasLanguages.get(), menus->languageMenu.get());

    EXPECT_EQ(mod->selecao.get(), selecao);
    EXPECT_EQ(mod->pexlo.get(), pexlo);
    EXPECT_EQ(mod->lang.get(), lang);
    EXPECT_EQ(mod->hud.get(), hud);
    EXPECT_EQ(mod->loadCarretinha.get(), reboques);
    EXPECT_EQ(mod->listaContainer.get(), &g.object(dealership + "/Menu1/Cards"));
    EXPECT_EQ(mod->cardPrefab.get(), &g.object(dealership + "/CardCaminhao"));
    EXPECT_EQ(reboques->hudF.get(), g.one<HUDFretes>());
    EXPECT_EQ(reboques->lang.get(), lang);
    EXPECT_EQ(reboques->hud.get(), hud);
    // Truck mods and trailers share one progress label, so this compares field with field and not
    // with a path.
    EXPECT_EQ(reboques->txtProgresso.get(), mod->txtProgresso.get());
    EXPECT_EQ(mapas->lang.get(), lang);

    EXPECT_EQ(hud->menuConcessionaria.get(), &g.object(dealership));
    EXPECT_EQ(hud->menu1.get(), &g.object(dealership + "/Menu1"));
    EXPECT_EQ(hud->menu2.get(), &g.object(dealership + "/Menu2"));
    EXPECT_EQ(hud->imgTruck.get(), g.object(dealership + "/ImgTruck").getComponent<engine::Image>());
    EXPECT_EQ(hud->nomeCaminhao.get(), g.object(dealership + "/Menu2/NomeCaminhao").getComponent<engine::Text>());
    EXPECT_EQ(hud->precoTXT.get(), g.object(dealership + "/Menu2/PrecoCaminhao").getComponent<engine::Text>());
    EXPECT_EQ(hud->IniciarCarregamentoMods.get(),
              g.object("CanvasMenu/MenuPrincipal/BtnConcessionaria").getComponent<engine::Button>());
    EXPECT_EQ(hud->menuPrincipal.get(), menus->menuPrincipal.get());
    // The button fields hold the component and not its object, so the lookup goes on from the path
    // to the Button on it.
    auto button = [&](const std::string& path) { return g.object(path).getComponent<engine::Button>(); };
    EXPECT_EQ(hud->nextButton.get(), button(dealership + "/BtnProximo"));
    EXPECT_EQ(hud->previousButton.get(), button(dealership + "/BtnAnterior"));
    EXPECT_EQ(hud->watchAdsButton.get(), button(dealership + "/BtnAlugar"));
    EXPECT_EQ(hud->buyVehicleButton.get(), button(dealership + "/BtnComprar"));
    EXPECT_EQ(hud->driveVehicleButton.get(), button(dealership + "/BtnDirigir"));
    EXPECT_EQ(hud->openGarage.get(), button(dealership + "/Menu2/BtnGaragem"));
    EXPECT_EQ(hud->cadeado.get(), g.object(dealership + "/Cadeado").getComponent<engine::Image>());
    // The comparison above would hold for a padlock without a picture as well, so the picture is
    // checked on its own.
    EXPECT_TRUE(hud->cadeado->sprite());
    EXPECT_EQ(hud->menuGarage.get(), &g.object(dealership + "/MenuGaragem"));
    // The workshop save button lives in the workshop menu.
    EXPECT_EQ(hud->btnSaveOficina.get(), button("CanvasOficina/MenuOficina/BtnSalvarOficina"));
    // These links run the other way from some of those above: pexlo and mod refer to selecao, and
    // selecao refers back to both. Each direction is a separate field, so setting one does not set
    // the other.
    EXPECT_EQ(selecao->dinheiro.get(), g.one<Dinheiro>());
    EXPECT_EQ(selecao->pexlo.get(), pexlo);
    EXPECT_EQ(selecao->hudM.get(), menus);
    EXPECT_EQ(selecao->updateHud.get(), g.one<UpdateHud>());
    EXPECT_EQ(selecao->cam.get(), g.one<camera>());
    EXPECT_EQ(selecao->menuCam.get(), g.one<MenuCamera>());
    EXPECT_EQ(selecao->load.get(), carregamento);
    EXPECT_EQ(selecao->modReboque.get(), reboques);
    // The balance shows on the dealership panel too.
    const auto& labels = g.one<Dinheiro>()->dinheiroTXT;
    auto* saldo = g.object(dealership + "/Saldo").getComponent<engine::Text>();
    // The balance is written to a list of labels. The test searches for this one by identity, so
    // its position in the list is free to change.
    EXPECT_NE(std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.get() == saldo; }),
              labels.end());
    EXPECT_EQ(hud->loading.get(), &g.object("Loading"));
}

TEST(SceneWiring, TheLanguageButtonOpensTheLanguageMenu) {
    game_test::Game g;
    // Comes before launch, so the scene starts with a saved profile and goes on to the main menu
    // instead of to profile creation.
    g.createdProfile();
    g.launch();
    // Long enough for the loading screen to give way to the main menu, whose button is pressed
    // next.
    g.world.runFor(10.5);
    auto& menu = g.object("CanvasMenu/LanguageMenu");
    // The menu has to be closed first, or finding it open after the press would prove nothing.
    ASSERT_FALSE(menu.activeSelf());
    g.press("CanvasMenu/MenuPrincipal/BtnIdioma");
    EXPECT_TRUE(menu.activeSelf());
    // Picking a language closes it again.
    g.press("CanvasMenu/LanguageMenu/BtnEnglish");
    EXPECT_FALSE(menu.activeSelf());
}

// Reads the same labels three times: as launched, after switching to English and after switching
// to Spanish. The first pass also fixes Portuguese as the language of a start where none has been
// chosen.
TEST(SceneLabels, SwitchingLanguageRewritesTheModsMenuDealershipAndJobMenuLabels) {
    game_test::Game g;
    g.createdProfile();
    g.launch();
    g.world.runFor(10.5);
    g.press("CanvasMenu/MenuPrincipal/BtnMods");
    // The job canvas is switched on directly and the mods menu through its button, so both sets of
    // labels are on open panels when the language changes. Labels on hidden panels are the next
    // test's subject.
    g.object("CanvasFretes").setActive(true);
    g.world.runFrames(1);
    struct Row {
        // One row for each label: its path, then the Portuguese, English and Spanish text. Some
        // rows read the same in two languages, such as the import button with \"Importar ZIP\" in
        // Portuguese and Spanish. English comes between those two passes, so even that label has
        // to change twice to get through.
        const char *path, *pt, *en, *es;
    } rows[] = {
        {"CanvasMenu/MenuPrincipal/BtnConcessionaria/Text", "Concessionária", "Dealership", "Concesionario"},
        {"CanvasMenu/MenuImportar/ImportarCaminhoes/Titulo", "Caminhões", "Trucks", "Camiones"},
        {"CanvasMenu/MenuImportar/ImportarReboques/BtnImportar/Text", "Importar ZIP", "Import ZIP", "Importar ZIP"},
        {"CanvasMenu/MenuImportar/BtnFechar/Text", "Fechar", "Close", "Cerrar"},
        {"CanvasMenu/MenuImportar/Mapas/Titulo", "Carregar mapa", "Load map", "Cargar mapa"},
        {"CanvasMenu/MenuImportar/Extras/BtnDownload/Text", "Baixar", "Download", "Descargar"},
        {"CanvasMenu/MenuImportar/Extras/BtnMusica/Text", "Música", "Music", "Música"},
        {"CanvasMenu/MenuImportar/Extras/Link/Placeholder", "Link do mod", "Mod link", "Enlace del mod"},
        {"CanvasFretes/MenuReboques/Titulo", "Fretes", "Freight jobs", "Fletes"},
    };
    // The path is added to the failure message, as the texts alone would not tell which label is
    // wrong.
    for (const Row& r : rows) EXPECT_EQ(g.text(r.path), r.pt) << r.path;

    g.press("CanvasMenu/MenuPrincipal/BtnIdioma");
    g.press("CanvasMenu/LanguageMenu/BtnEnglish");
    for (const Row& r : rows) EXPECT_EQ(g.text(r.path), r.en) << r.path;

    // Picking a language closes the menu, so it is opened again for the second switch.
    g.press("CanvasMenu/MenuPrincipal/BtnIdioma");
    g.press("CanvasMenu/LanguageMenu/BtnEspañol");
    for (const Row& r : rows) EXPECT_EQ(g.text(r.path), r.es) << r.path;
}

// Switches to English while the folder card and the profile panel are both hidden, then shows them
// one at a time. The test runs no frame between switching a panel on and reading its text, so the
// label must be brought up to date by the activation itself and not by a later update.
TEST(SceneLabels, LabelsOnAHiddenPanelCatchUpWhenItOpens) {
    game_test::Game g;
    g.createdProfile();
    g.launch();
    g.world.runFor(10.5);
    g.press("CanvasMenu/MenuPrincipal/BtnIdioma");
    g.press("CanvasMenu/LanguageMenu/BtnEnglish");
    // The folder card template's delete button, as every card copied from it shows it.
    auto& card = g.object("CanvasMenu/MenuImportar/ImportarMapas/CardPasta");
    g.press("CanvasMenu/MenuPrincipal/BtnMods");
    // The mods button has to come first: a card switched on under a closed panel would still be
    // inactive in the hierarchy, and its labels would not wake.
    card.setActive(true);
    EXPECT_EQ(g.text("CanvasMenu/MenuImportar/ImportarMapas/CardPasta/BtnExcluir/Text"), "Delete");
    // With a saved profile this panel stays closed after the loading screen, so the test switches
    // it on by hand.
    g.object("CanvasMenu/CreateProfile").setActive(true);
    EXPECT_EQ(g.text("CanvasMenu/CreateProfile/InputNome/Placeholder"), "Driver");
    EXPECT_EQ(g.text("CanvasMenu/CreateProfile/Titulo"), "Create profile");
}

// Covers three things the lobby needs: a client service set to the loopback address, references to
// the driving interface and both cameras, and a truck template that is complete before any copy is
// made of it.
TEST(SceneWiring, TheLobbyGetsTheClientItsButtonsAndTheTruckTemplate) {
    game_test::Game g;
    g.launch();
    auto* client = g.world.engine().service<engine::net::NetClient>();
    // The client is a service of the engine and not a component of the scene, so it is asked for
    // there. The settings are read through this pointer, hence the assertion.
    ASSERT_TRUE(client);
    EXPECT_EQ(client->settings().address, "127.0.0.1");
    auto* select = g.one<SelectTruckSystem>();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->hud.get(), g.one<HUDGame>());
    EXPECT_EQ(select->camVehicle.get(), g.one<camera>());
    EXPECT_EQ(select->menuCameraMovement.get(), g.one<MenuCamera>());
    // Checks only that the button exists at this path. What a click on it does is not covered
    // here.
    EXPECT_TRUE(g.object("CanvasMenu/MenuConcessionaria/BtnCaminhaoOnline").getComponent<engine::Button>());
    // The main menu's button opens the lobby canvas.
    EXPECT_FALSE(g.object("canvasMultiplayer").activeSelf());
    // Fires the event on the button directly, so the main menu does not have to be on screen and
    // no time has to pass for the loading screen.
    g.object("CanvasMenu/MenuPrincipal/BtnMultiplayer").getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(g.object("canvasMultiplayer").activeSelf());
    // The template is the client's by its object name: a room lets the client make a copy of it.
    EXPECT_EQ(select->vehicle->name(), "CaminhaoOnline");
    // A copy starts with the children and components of its template, so whatever each online
    // truck needs is looked for on the template: the pivot, the cab, the vehicle controller and
    // the pose sync.
    EXPECT_TRUE(select->vehicle->find("pivot"));
    EXPECT_TRUE(select->vehicle->find("Cabine")) << "the built-in truck model is its body";
    EXPECT_TRUE(select->vehicle->getComponent<engine::VehicleController>());
    EXPECT_TRUE(select->vehicle->getComponent<engine::net::PoseSync>());
}
