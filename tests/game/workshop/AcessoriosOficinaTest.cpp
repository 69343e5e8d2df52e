/*
 * Drives the workshop's accessory placement from the catalogue card to the truck's save file.
 * Adding puts a copy of a template under the current truck and selects it in f.move; applying
 * records it and cancelling ends the placement without recording. The truck's AcessoriosCaminhao
 * holds names, positions, rotations, scales and objects in parallel lists, so one index must mean
 * the same accessory in each. The installed cards and the JSON file are checked against those
 * lists, and the tests also cover loading them back, bad data, lost trucks and the camera swap
 * during a placement.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/presentation/camera.h"
#include "tests/game/workshop/WorkshopFixture.h"

namespace {

using namespace workshop_test;
using engine::GameObject;
using engine::Quat;

// The reference points into the truck's component, so it must not be used once the truck is
// destroyed.
game::AcessoriosCaminhao& lista(GameObject& truck) { return *truck.getComponent<game::AcessoriosCaminhao>(); }
size_t cards(Oficina& f) { return f.o->menuPaiAcessoriosInstalados->childCount(); }
std::string titulo(GameObject& card) { return card.find("Title")->getComponent<engine::Text>()->text(); }
// Finds the button by its child object's name, so a card without that child would crash the test
// instead of failing it.
engine::Button* botao(GameObject& card, const char* nome) { return card.find(nome)->getComponent<engine::Button>(); }

// Adds a copy of the catalogue template and moves it with the placement controls' own per-frame motion.
GameObject* adicionar(Oficina& f, const char* nome, Vec3 passo) {
    // The selection is the only way to reach the new copy, so it is read straight after adding. It
    // is null if no truck is current, which makes a truck a precondition of this helper.
    f.o->adicionarAcessorio(f.modelos[nome]);
    GameObject* copia = f.move->objetoSelecionado.get();
    // A fresh copy starts at the root's local origin, so passo ends up as its local position.
    copia->transform().setLocalPosition(copia->transform().localPosition() + passo);
    return copia;
}

TEST(AcessoriosOficina, CatalogueCardsShowPictureAndNameAndStartAPlacement) {
    Oficina f;
    GameObject* pai = f.o->menuPaiAcessorios.get();
    ASSERT_EQ(pai->childCount(), 4u);
    EXPECT_EQ(pai->child(0)->find("ImgCard")->getComponent<engine::Image>()->sprite(), f.imagens["BuzinaTeto"]);
    EXPECT_EQ(titulo(*pai->child(1)), "Quebrasol");
    EXPECT_EQ(pai->child(3)->find("ImgCard")->getComponent<engine::Image>()->sprite(), f.imagemModelo)
        << "a template without ConfigAcessorio keeps the card template's picture";
    EXPECT_EQ(f.o->menuPaiRoda->childCount(), 2u);
    EXPECT_EQ(f.o->menuPaiRodaTraseira->childCount(), 2u);

    GameObject* truck = f.caminhao();
    // Goes through the card's own click handler, which proves that the card is bound to its
    // template and not just drawn.
    pai->child(2)->getComponent<engine::Button>()->onClick.invoke();
    GameObject* copia = f.move->objetoSelecionado.get();
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->name(), "Sinalizador");
    EXPECT_EQ(copia->parent(), truck);
    expectNear(copia->transform().localPosition(), {}, 1e-5f);
    // Local zero under the truck means the copy appears exactly at the truck's root.
    expectNear(copia->transform().position(), truck->transform().position(), 1e-5f);
    EXPECT_TRUE(f.o->menuMovement->activeSelf());
    EXPECT_FALSE(f.o->menuAcessorios->activeSelf());
    EXPECT_TRUE(f.camOf->enabled());
    // Two references are kept during a placement: acessorioAtual names the template,
    // objetoSelecionado the copy being moved.
    EXPECT_EQ(f.o->acessorioAtual.get(), f.modelos["Sinalizador"]);

    // A rim card fits its rim.
    f.o->menuPaiRoda->child(1)->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(truck->getComponent<game::Rodas>()->wheelFrontName, "AroLiso");
}

TEST(AcessoriosOficina, AddMoveApplyAppendsOneEntryOneCardAndOneSave) {
    Oficina f;
    GameObject* truck = f.caminhao();
    // Moving and turning the truck makes local and world poses differ. With a 90 degree yaw the
    // local point (0.5, 3, 1) lies at (6, 3, 9.5) in the world, so storing world values would fail
    // below.
    truck->transform().setPositionAndRotation({5, 0, 10}, Quat::euler(0, 90, 0));
    // Taken after the truck exists, so that saves made while creating it are not counted.
    const int salvos = f.salvos();
    GameObject* copia = adicionar(f, "BuzinaTeto", {0.5f, 3, 1});
    copia->transform().setLocalEulerAngles({0, 30, 0});
    copia->transform().setLocalScale({2, 1, 1});
    f.w.runFrames(1);
    EXPECT_EQ(cards(f), 0u) << "not installed before applying";
    f.o->aplicarAcessorio();
    f.w.runFrames(1);
    auto& l = lista(*truck);
    ASSERT_EQ(l.nomesAcessorios->size(), 1u);
    EXPECT_EQ((*l.nomesAcessorios)[0], "BuzinaTeto");
    // The list holds the very object that was placed; applying makes no second copy.
    EXPECT_EQ(l.acessoriosOficina[0].get(), copia);
    expectNear((*l.posicaoAcessorio)[0], {0.5f, 3, 1}, 1e-5f, "local to the turned root");
    expectNear((*l.rotacaoAcessorio)[0], {0, 30, 0}, 1e-3f);
    expectNear((*l.escalaAcessorio)[0], {2, 1, 1}, 1e-6f);
    ASSERT_EQ(cards(f), 1u);
    EXPECT_EQ(titulo(*f.o->menuPaiAcessoriosInstalados->child(0)), "BuzinaTeto");
    // One apply writes once, although it adds to several lists.
    EXPECT_EQ(f.salvos(), salvos + 1);
    EXPECT_EQ(f.json()["nomesAcessorios"], engine::Json::array({"BuzinaTeto"}));
    EXPECT_EQ(f.w.log().count("Acessório salvo: BuzinaTeto | Posição: (0.50, 3.00, 1.00)"), 1);
    EXPECT_EQ(f.move->objetoSelecionado.get(), nullptr);
    EXPECT_FALSE(f.o->menuMovement->activeSelf());
    EXPECT_TRUE(f.o->menuAcessorios->activeSelf());
    EXPECT_FALSE(f.camOf->enabled());
}

TEST(AcessoriosOficina, AddThenCancelLeavesListsAndFileUnchanged) {
    Oficina f;
    GameObject* truck = f.caminhao();
    // Keeps the whole text, so any rewrite with different content would show, not just a changed
    // accessory list.
    const std::string before = *engine::Files::readAllText(f.arquivo());
    GameObject* copia = adicionar(f, "Quebrasol", {0, 1, 0});
    // The Ref turns false once the object is destroyed, which lets the test ask about the copy
    // without touching a dangling pointer.
    engine::Ref<GameObject> ref = copia;
    f.o->cancelarAplicacao();
    f.w.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(lista(*truck).nomesAcessorios->empty());
    EXPECT_TRUE(lista(*truck).acessoriosOficina.empty());
    EXPECT_EQ(*engine::Files::readAllText(f.arquivo()), before);
    EXPECT_TRUE(f.modelos["Quebrasol"]) << "the template stays";
    // Cancelling must destroy the copy only; the catalogue still offers its four templates.
    EXPECT_EQ(f.o->listaAcessorios.size(), 4u);
    EXPECT_EQ(f.o->acessorioAtual.get(), nullptr);
    EXPECT_TRUE(f.o->menuAcessorios->activeSelf());
}

TEST(AcessoriosOficina, EditMoveApplyReplacesThePoseOfTheSameEntry) {
    Oficina f;
    GameObject* truck = f.caminhao();
    GameObject* copia = adicionar(f, "Sinalizador", {0, 3, 0});
    f.o->aplicarAcessorio();
    f.w.runFrames(1);
    botao(*f.o->menuPaiAcessoriosInstalados->child(0), "BtnEditar")->onClick.invoke();
    // Editing selects the installed object itself, where adding would have made a new copy.
    EXPECT_EQ(f.move->objetoSelecionado.get(), copia);
    EXPECT_TRUE(f.o->menuMovement->activeSelf());
    copia->transform().setLocalPosition({1, 3.2f, 2});
    f.o->aplicarAcessorio();
    f.w.runFrames(1);
    auto& l = lista(*truck);
    // Applying after an edit must find the existing entry and overwrite its pose at the same
    // index; appending would give two names and two cards.
    ASSERT_EQ(l.nomesAcessorios->size(), 1u);
    expectNear((*l.posicaoAcessorio)[0], {1, 3.2f, 2}, 1e-5f);
    EXPECT_EQ(cards(f), 1u);
    expectNear(Oficina::vec(f.json()["posicaoAcessorio"][0]), {1, 3.2f, 2}, 1e-5f);
}

TEST(AcessoriosOficina, EditThenCancelKeepsTheMovedCopyAndTheSavedPose) {
    Oficina f;
    GameObject* truck = f.caminhao();
    GameObject* copia = adicionar(f, "Sinalizador", {0, 3, 0});
    f.o->aplicarAcessorio();
    // Calls the edit entry point directly, without going through a card's button.
    f.o->EditarAcessorio(copia);
    copia->transform().setLocalPosition({0, 4, 0});
    f.o->cancelarAplicacao();
    f.w.runFrames(1);
    // Cancel treats an edit differently from a fresh copy: the object was already installed, so it
    // is not destroyed.
    ASSERT_TRUE(copia->parent() == truck);
    expectNear(copia->transform().localPosition(), {0, 4, 0}, 1e-6f);
    // The object now stands at y 4 while its entry still says 3, because only applying copies the
    // pose into the lists.
    expectNear((*lista(*truck).posicaoAcessorio)[0], {0, 3, 0}, 1e-6f);
}

TEST(AcessoriosOficina, RemovingTheSecondOfThreeKeepsTheFirstAndTheThird) {
    Oficina f;
    GameObject* truck = f.caminhao();
    // Names differ while the poses are equal, so the order of the survivors can be read from the
    // names.
    for (const char* n : {"BuzinaTeto", "Quebrasol", "Sinalizador"}) {
        adicionar(f, n, {0, 1, 0});
        f.o->aplicarAcessorio();
    }
    f.w.runFrames(1);
    ASSERT_EQ(cards(f), 3u);
    // Held as a Ref because the object is expected to be gone when it is checked.
    engine::Ref<GameObject> segundo = lista(*truck).acessoriosOficina[1];
    botao(*f.o->menuPaiAcessoriosInstalados->child(1), "BtnRemover")->onClick.invoke();
    f.w.runFrames(1);
    EXPECT_FALSE(segundo);
    EXPECT_EQ(*lista(*truck).nomesAcessorios, (std::vector<std::string>{"BuzinaTeto", "Sinalizador"}));
    ASSERT_EQ(lista(*truck).acessoriosOficina.size(), 2u);
    // The third accessory moves from index 2 to index 1. Every parallel list has to drop the same
    // index, or a name would be paired with another accessory's pose.
    EXPECT_EQ(lista(*truck).acessoriosOficina[1]->name(), "Sinalizador");
    EXPECT_EQ(lista(*truck).posicaoAcessorio->size(), 2u);
    EXPECT_EQ(cards(f), 2u);
    EXPECT_EQ(f.json()["nomesAcessorios"], engine::Json::array({"BuzinaTeto", "Sinalizador"}));
    EXPECT_EQ(f.json()["escalaAcessorio"].size(), 2u);
}

TEST(AcessoriosOficina, ReloadPutsBothAccessoriesAtTheirPosesAndWritesTheFileOnce) {
    Oficina f;
    f.caminhao();
    const std::string texto = R"({"nomesAcessorios": ["BuzinaTeto", "Quebrasol"],
        "posicaoAcessorio": [{"x": 0, "y": 3.4, "z": 1}, {"x": 0.5, "y": 2, "z": 3}],
        "rotacaoAcessorio": [{"x": 0, "y": 350, "z": 0}, {"x": 10, "y": 0, "z": 0}],
        "escalaAcessorio": [{"x": 1, "y": 1, "z": 1}, {"x": 2, "y": 2, "z": 2}]})";
    // Written before the truck is made, since the truck reads the file that carries its name when
    // it loads.
    ASSERT_TRUE(engine::Files::writeAllText(f.dados.path() / "Recarga_save.txt", texto));
    const int salvos = f.salvos();
    GameObject* truck = f.caminhao("Recarga", false);
    // Runs just past the load, which comes 0.3 s after the truck is made.
    f.w.runFor(0.32);
    f.w.runFrames(1);
    auto& l = lista(*truck);
    ASSERT_EQ(l.acessoriosOficina.size(), 2u);
    GameObject* a = l.acessoriosOficina[0].get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), truck);
    EXPECT_EQ(a->name(), "BuzinaTeto");
    expectNear(a->transform().localPosition(), {0, 3.4f, 1}, 1e-5f);
    // Compares the angle between the two rotations instead of Euler numbers, as the same turn can
    // be written in more than one way.
    EXPECT_LT(angulo(a->transform().localRotation(), Quat::euler(0, -10, 0)), 0.05f) << "350 is -10";
    expectNear(l.acessoriosOficina[1]->transform().localScale(), {2, 2, 2}, 1e-6f);
    EXPECT_EQ(cards(f), 2u);
    // Putting back two accessories costs one write in total, not one for each.
    EXPECT_EQ(f.salvos(), salvos + 1);
    // Another second shows that loading does not go on saving.
    f.w.runFor(1);
    EXPECT_EQ(f.salvos(), salvos + 1);
}

TEST(AcessoriosOficina, UnknownNameKeepsItsEntryWithAnEmptySlotAndShortListsAreCut) {
    Oficina f;
    f.caminhao();
    // Three names, rotations and scales face only two positions, so the shortest list decides and
    // BuzinaTeto is cut. Sumido has no template in the catalogue.
    const std::string texto = R"({"nomesAcessorios": ["Sumido", "Quebrasol", "BuzinaTeto"],
        "posicaoAcessorio": [{"x": 0, "y": 1, "z": 0}, {"x": 0, "y": 2, "z": 0}],
        "rotacaoAcessorio": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 0, "z": 0}],
        "escalaAcessorio": [{"x": 1, "y": 1, "z": 1}, {"x": 1, "y": 1, "z": 1}, {"x": 1, "y": 1, "z": 1}]})";
    ASSERT_TRUE(engine::Files::writeAllText(f.dados.path() / "Parcial_save.txt", texto));
    GameObject* truck = f.caminhao("Parcial");
    auto& l = lista(*truck);
    EXPECT_EQ(f.w.log().count("Prefab do acessório Sumido não encontrado!"), 1);
    ASSERT_EQ(l.acessoriosOficina.size(), 2u);
    // The missing accessory still takes up slot 0; without it Quebrasol would slide to index 0 and
    // receive Sumido's pose.
    EXPECT_FALSE(l.acessoriosOficina[0]);
    ASSERT_TRUE(l.acessoriosOficina[1]);
    expectNear(l.acessoriosOficina[1]->transform().localPosition(), {0, 2, 0}, 1e-6f);
    EXPECT_EQ(cards(f), 1u) << "the empty slot has no card";
    EXPECT_EQ(titulo(*f.o->menuPaiAcessoriosInstalados->child(0)), "Quebrasol");
    EXPECT_EQ(f.json("Parcial")["nomesAcessorios"], engine::Json::array({"Sumido", "Quebrasol"}))
        << "kept in the file";

    // Removing the installed one acts on its own entry.
    botao(*f.o->menuPaiAcessoriosInstalados->child(0), "BtnRemover")->onClick.invoke();
    // Card 0 stands for entry 1 here, because the empty slot has no card. Removing by card
    // position would have taken out Sumido instead.
    EXPECT_EQ(*l.nomesAcessorios, (std::vector<std::string>{"Sumido"}));

    // Lists that do not line up, straight from code: no index past any end.
    l.nomesAcessorios->push_back("BuzinaTeto");
    l.nomesAcessorios->push_back("Quebrasol");
    l.acessoriosOficina.clear();
    f.o->carregarAcessorios();
    // Three names now face pose lists with a single entry left, so loading stops after one slot.
    EXPECT_EQ(l.acessoriosOficina.size(), 1u);
}

TEST(AcessoriosOficina, ApplyWithoutSelectionRestoresAndSavesRegisteringNothing) {
    Oficina f;
    GameObject* truck = f.caminhao();
    // Puts the menus by hand into the state they have during a placement, so that the restore can
    // be seen.
    f.o->menuMovement->setActive(true);
    f.o->menuAcessorios->setActive(false);
    const int salvos = f.salvos();
    f.o->aplicarAcessorio();
    // The save happens even though nothing was selected, but no entry is added.
    EXPECT_EQ(f.salvos(), salvos + 1);
    EXPECT_TRUE(lista(*truck).nomesAcessorios->empty());
    EXPECT_FALSE(f.o->menuMovement->activeSelf());
    EXPECT_TRUE(f.o->menuAcessorios->activeSelf());
    EXPECT_FALSE(f.w.log().contains("Acessório salvo"));
}

TEST(AcessoriosOficina, WithoutCurrentTruckAddingDoesNothingAndDeadCardsAreHarmless) {
    Oficina f;
    // No truck has been created yet, so adding has no parent to use and must leave both the
    // selection and the menu alone.
    f.o->adicionarAcessorio(f.modelos["BuzinaTeto"]);
    EXPECT_EQ(f.move->objetoSelecionado.get(), nullptr);
    EXPECT_FALSE(f.o->menuMovement->activeSelf());
    GameObject* truck = f.caminhao();
    adicionar(f, "BuzinaTeto", {0, 1, 0});
    f.o->aplicarAcessorio();
    f.w.runFrames(1);
    // Both buttons are fetched while the truck lives, because the clicks come after it is gone.
    engine::Button* editar = botao(*f.o->menuPaiAcessoriosInstalados->child(0), "BtnEditar");
    engine::Button* remover = botao(*f.o->menuPaiAcessoriosInstalados->child(0), "BtnRemover");
    f.scene().destroy(truck);
    f.w.runFrames(1);
    // The baseline is taken after the truck's destruction, so only a save caused by the two clicks
    // would count.
    const int salvos = f.salvos();
    editar->onClick.invoke();
    remover->onClick.invoke();
    EXPECT_EQ(f.move->objetoSelecionado.get(), nullptr);
    EXPECT_EQ(f.salvos(), salvos);
}

// A workshop whose setup callback also gives f.o a driving camera, so the tests can watch it
// change places with camOf.
struct Cameras {
    Oficina f{[](Oficina& o) {
        GameObject* g = o.scene().createObject("CameraDirecao");
        o.o->cam = g->addComponent<game::camera>();
    }};
    game::camera& cam() { return *f.o->cam; }
};

TEST(AcessoriosOficina, PlacementSwapsTheCamerasAndPutsBackOnlyAnOnDrivingCamera) {
    {
        Cameras c;
        c.f.caminhao();
        c.f.o->adicionarAcessorio(c.f.modelos["BuzinaTeto"]);
        EXPECT_FALSE(c.cam().enabled());
        EXPECT_TRUE(c.f.camOf->enabled());
        c.f.o->aplicarAcessorio();
        EXPECT_TRUE(c.cam().enabled());
        EXPECT_FALSE(c.f.camOf->enabled());
    }
    {
        // The driver on foot: the on-foot rig moves the camera, the driving camera is off and stays off.
        Cameras c;
        c.f.caminhao();
        // Switched off before the placement starts, so ending the placement has to respect the
        // earlier state; switching the camera on regardless would fail below.
        c.cam().setEnabled(false);
        c.f.o->adicionarAcessorio(c.f.modelos["BuzinaTeto"]);
        c.f.o->cancelarAplicacao();
        EXPECT_FALSE(c.cam().enabled());
        EXPECT_FALSE(c.f.camOf->enabled());
    }
}

TEST(AcessoriosOficina, PlacementEndsWhenItsTruckIsReplacedOrTheMenuCloses) {
    Cameras c;
    Oficina& f = c.f;
    GameObject* truck = f.caminhao();
    f.o->adicionarAcessorio(f.modelos["BuzinaTeto"]);
    f.scene().destroy(truck);
    // Nobody applies or cancels here. The placement must notice during these frames that its truck
    // is gone, then restore the menu and cameras.
    f.w.runFrames(2);
    EXPECT_FALSE(f.o->posicionando());
    EXPECT_TRUE(c.cam().enabled());
    EXPECT_FALSE(f.camOf->enabled());
    EXPECT_TRUE(f.o->menuAcessorios->activeSelf());

    // A new current truck is needed, as the first one went with its placement.
    GameObject* other = f.caminhao("Outro");
    f.o->adicionarAcessorio(f.modelos["Quebrasol"]);
    engine::Ref<GameObject> copia = f.move->objetoSelecionado;
    f.canvas->setActive(false);  // the zone hides the workshop menu
    f.w.runFrames(2);
    EXPECT_FALSE(f.o->posicionando());
    EXPECT_FALSE(copia) << "cancelled: the unapplied copy is dropped";
    EXPECT_TRUE(c.cam().enabled());
    // Closing the menu counts as a cancel and not as an apply, so the truck gains no entry.
    EXPECT_TRUE(lista(*other).nomesAcessorios->empty());
}

}  // namespace
