/*
 * These tests change a truck's wheels through the workshop, by rim card, by saved rim name and by
 * track slider, and check the result on the wheel objects, in the Rodas component and in the saved
 * file. A choice travels from the workshop to the truck's wheels or controllers, from there to the
 * Rodas fields and the file, and back onto the next copy of the truck when it loads. Wheels differ
 * on purpose: FL carries its own mesh, FR has it on a child, and FL1 has no partner FR1. Children
 * are counted after a frame has run, once replaced ones are gone.
 */
#include <gtest/gtest.h>

#include "tests/game/workshop/WorkshopFixture.h"

namespace {

using namespace workshop_test;
using engine::GameObject;
using engine::Quat;

GameObject* filho(GameObject& g, size_t i = 0) { return g.child(i); }
// False both for a hidden mesh and for an object with no MeshRenderer, so it tells something only
// about wheels with a mesh of their own, such as FL, FL1 and RL.
bool malhaVisivel(GameObject& g) {
    auto* m = g.getComponent<engine::MeshRenderer>();
    return m && m->enabled();
}
// The load's "Original" cleared the wheels; a model's extra object on FL again.
GameObject* porca(GameObject& truck) { return truck.scene().createObject("Porca", truck.find("FL")); }

TEST(AcessoriosOficina, RimCardReplacesEveryWheelChildTurningTheRightWheelsAndSaves) {
    Oficina f;
    GameObject* truck = f.caminhao();
    porca(*truck);
    // Counted after the truck is made, so the later `antes + 1` measures the card's save alone.
    const int antes = f.salvos();
    f.o->trocarRodaFrente(f.modelos["AroLiso"]);
    f.w.runFrames(1);
    GameObject* fl = truck->find("FL");
    GameObject* fr = truck->find("FR");
    ASSERT_EQ(fl->childCount(), 1u) << "the nut is gone, the rim alone is left";
    ASSERT_EQ(fr->childCount(), 1u) << "the stock tyre on a child is gone too";
    GameObject* rimL = filho(*fl);
    GameObject* rimR = filho(*fr);
    EXPECT_NE(rimL->find("Disco"), nullptr);
    expectNear(rimL->transform().localPosition(), {}, 1e-6f);
    EXPECT_LT(angulo(rimL->transform().localRotation(), Quat()), 0.01f);
    // Both sides use the same rim model; the right one gets a half turn about Y so that its outer
    // face points away from the truck too.
    EXPECT_LT(angulo(rimR->transform().localRotation(), Quat::euler(0, 180, 0)), 0.01f);
    expectNear(rimL->transform().localScale(), {1.1f, 1.1f, 1.1f}, 1e-6f, "the template's own scale");
    EXPECT_FALSE(malhaVisivel(*fl));
    EXPECT_EQ(truck->find("FL1")->childCount(), 0u) << "FL1 without FR1 is in no list";
    EXPECT_TRUE(malhaVisivel(*truck->find("FL1")));
    EXPECT_TRUE(malhaVisivel(*truck->find("RL")));
    auto* rodas = truck->getComponent<game::Rodas>();
    EXPECT_EQ(rodas->wheelFrontName, "AroLiso");
    // A front card leaves the rear name and the rear wheels alone; the rear card further down is
    // the mirror case.
    EXPECT_EQ(rodas->wheelBackName, "Original");
    EXPECT_EQ(f.o->wheelNameFront, "AroLiso");
    EXPECT_EQ(f.salvos(), antes + 1);
    EXPECT_EQ(f.json()["wheelFName"], "AroLiso");

    f.o->trocarRodaTraseira(f.modelos["AroCromado"]);
    f.w.runFrames(1);
    EXPECT_EQ(truck->find("RL")->childCount(), 1u);
    EXPECT_LT(angulo(filho(*truck->find("RR"))->transform().localRotation(), Quat::euler(0, 180, 0)), 0.01f);
    EXPECT_LT(angulo(filho(*truck->find("RL"))->transform().localRotation(), Quat()), 0.01f);
    EXPECT_EQ(f.json()["wheelBName"], "AroCromado");
    EXPECT_EQ(f.o->wheelNameBack, "AroCromado");
}

TEST(AcessoriosOficina, RimCardWithoutCurrentTruckOrSaveComponentDoesNothing) {
    Oficina f;
    // First no-op case: no truck has been made, so there is nothing to fit the rim to.
    f.o->trocarRodaFrente(f.modelos["AroLiso"]);
    GameObject* truck = f.caminhao();
    porca(*truck);
    // Second no-op case: a current truck without its Data component. Removal is immediate so that
    // the component is already gone when the card is used on the next line.
    f.scene().destroyImmediate(truck->getComponent<game::Data>());
    f.o->trocarRodaFrente(f.modelos["AroLiso"]);
    f.w.runFrames(1);
    EXPECT_EQ(truck->find("FL")->childCount(), 1u) << "the nut stays";
    EXPECT_EQ(truck->getComponent<game::Rodas>()->wheelFrontName, "Original");
}

// The saved names the load gives the workshop: the stock wheel, a known rim, a rim the catalogue lacks, and a
// known rim on wheels whose stock mesh sits on a child.
TEST(AcessoriosOficina, SavedRimNamesTable) {
    struct Case {
        const char* nome;
        size_t filhosFL;    // children of FL afterwards
        bool malhaFL;       // FL's own mesh shown
        size_t filhosFR;    // FR keeps its mesh on a child
        int avisos;         // "Roda não encontrada" lines
        // Whether FR's one remaining child contains a "Disco", which tells a fitted rim from the
        // stock tyre, since the child count is 1 either way.
        bool aroEmFR;
    };
    // "Original" clears the nut from FL and shows its mesh, but leaves FR's tyre child. A known
    // rim replaces the children of both wheels and hides FL's mesh. An unknown name changes
    // nothing on the wheels and logs its warning twice.
    const Case cases[] = {
        {"Original", 0, true, 1, 0, false},
        {"AroCromado", 1, false, 1, 0, true},
        {"AroSumido", 1, true, 1, 2, false},
    };
    for (const Case& c : cases) {
        // A fresh workshop and truck for each row, so wheels and log counts do not carry over.
        Oficina f;
        GameObject* truck = f.caminhao();
        porca(*truck);
        truck->getComponent<game::Rodas>()->wheelFrontName = c.nome;  // as the load leaves it
        f.o->ativarRoda(c.nome);
        f.w.runFrames(1);
        GameObject* fl = truck->find("FL");
        GameObject* fr = truck->find("FR");
        EXPECT_EQ(fl->childCount(), c.filhosFL) << c.nome;
        EXPECT_EQ(malhaVisivel(*fl), c.malhaFL) << c.nome;
        ASSERT_EQ(fr->childCount(), c.filhosFR) << c.nome;
        EXPECT_EQ(fr->child(0)->find("Disco") != nullptr, c.aroEmFR) << c.nome;
        EXPECT_EQ(f.w.log().count(std::string("Roda não encontrada no array: ") + c.nome), c.avisos) << c.nome;
        // Activating a saved name never rewrites it on the truck, not even one the catalogue
        // lacks, so the choice is not lost by a load.
        EXPECT_EQ(truck->getComponent<game::Rodas>()->wheelFrontName, c.nome) << c.nome;
        EXPECT_EQ(f.o->wheelNameFront, c.nome);
        // Picks out the unknown rim's row alone: the known rim also leaves one child on FL, but
        // with the wheel's own mesh hidden.
        if (c.filhosFL == 1 && c.malhaFL) {
            EXPECT_EQ(fl->child(0)->name(), "Porca") << "unknown: the stock wheel stays";
        }
    }
}

TEST(AcessoriosOficina, SavedKnownRimComesBackOnAWheelWhoseMeshSitsOnAChild) {
    Oficina f;
    GameObject* truck = f.caminhao();
    // FR has no mesh of its own to hide, so fitting the rim must take away its stock tyre child
    // instead, or tyre and rim would show together.
    f.o->ativarRoda("AroLiso");
    f.w.runFrames(1);
    GameObject* fr = truck->find("FR");
    ASSERT_EQ(fr->childCount(), 1u);
    EXPECT_EQ(fr->child(0)->find("PneuFR"), nullptr);
    EXPECT_NE(fr->child(0)->find("Disco"), nullptr);
    EXPECT_LT(angulo(fr->child(0)->transform().localRotation(), Quat::euler(0, 180, 0)), 0.01f);
    // "Original" skips such a wheel: its children are the stock wheel (here: the rim, until the truck is made again).
    f.o->ativarRoda("Original");
    f.w.runFrames(1);
    EXPECT_EQ(fr->childCount(), 1u);
    EXPECT_EQ(truck->find("FL")->childCount(), 0u);
}

// A track slider's value is the distance of each wheel controller from the truck's centre line.
// Left controllers get it negated and right ones as it is, and each slider moves its own axle
// group only.
TEST(AcessoriosOficina, TrackSlidersMoveTheControllersSymmetricallyAndSave) {
    struct Case {
        bool frente;
        std::vector<std::pair<const char*, float>> movidos;  // controller, sign
        std::vector<const char*> parados;
    };
    const Case cases[] = {
        {true, {{"FL_WheelController", -1}, {"FR_WheelController", 1}, {"FL1_WheelController", -1}},
         {"RL_WheelController", "RR_WheelController"}},
        {false, {{"RL_WheelController", -1}, {"RR_WheelController", 1}},
         {"FL_WheelController", "FR_WheelController", "FL1_WheelController"}},
    };
    for (const Case& c : cases) {
        Oficina f;
        GameObject* truck = f.caminhao();
        // Where the controllers stand before the slider moves; their Y and Z, and the other axle's
        // whole positions, must come out unchanged.
        std::map<std::string, Vec3> antes;
        for (const char* n : {"FL_WheelController", "FR_WheelController", "FL1_WheelController", "RL_WheelController",
                              "RR_WheelController"})
            antes[n] = truck->find(n)->transform().localPosition();
        const int salvos = f.salvos();
        (c.frente ? f.o->sliderPosicaoRodaF : f.o->sliderPosicaoRodaT)->setValue(1.2f);
        auto* rodas = truck->getComponent<game::Rodas>();
        // Pairs each controller's name with the Rodas field that stores its position, as a pointer
        // to member, so the loop below can check object and field by the same name.
        const std::map<std::string, Vec3 game::Rodas::*> campo = {
            {"FL_WheelController", &game::Rodas::posSaveFL}, {"FR_WheelController", &game::Rodas::posSaveFR},
            {"FL1_WheelController", &game::Rodas::posSaveFL1}, {"RL_WheelController", &game::Rodas::posSaveRL},
            {"RR_WheelController", &game::Rodas::posSaveRR}};
        for (const auto& [n, sinal] : c.movidos) {
            const Vec3 p = truck->find(n)->transform().localPosition();
            // The slider value replaces X and is not added to it. FR starts at 1.05 and ends at
            // 1.2, FL ends at -1.2, so an uneven track comes out even.
            expectNear(p, {sinal * 1.2f, antes[n].y, antes[n].z}, 1e-6f, n);
            expectNear(rodas->*campo.at(n), p, 1e-6f, n);
        }
        for (const char* n : c.parados) expectNear(truck->find(n)->transform().localPosition(), antes[n], 1e-6f, n);
        // One change of the slider gives one save, however many controllers it moved.
        EXPECT_EQ(f.salvos(), salvos + 1);
        const engine::Json file = f.json();
        if (c.frente) {
            expectNear(Oficina::vec(file["posicaoRodaFR"]), {1.2f, 0.5f, 2.4f}, 1e-6f, "FR asymmetric before");
            expectNear(Oficina::vec(file["posicaoRodaFL1"]), {-1.2f, 0.5f, 1.2f}, 1e-6f);
        } else {
            expectNear(Oficina::vec(file["posicaoRodaRL"]), {-1.2f, 0.5f, -2.4f}, 1e-6f);
        }
    }
}

TEST(AcessoriosOficina, TrackWithoutCurrentTruckDoesNothing) {
    Oficina f;
    f.o->AjustarPosicaoRoda(1.3f);
    EXPECT_EQ(f.salvos(), 0);
}

TEST(Rodas, NewTruckFileHoldsFirstFramePositionsAndARemadeTruckGetsRimsAndTrackBack) {
    Oficina f;
    GameObject* truck = f.caminhao();
    // The file of a new truck takes the positions as the model has them, uneven track included: FR
    // at 1.05, FL1 at -1.1. Nothing is evened out until a slider is used.
    expectNear(Oficina::vec(f.json()["posicaoRodaFR"]), {1.05f, 0.5f, 2.4f}, 1e-6f);
    expectNear(Oficina::vec(f.json()["posicaoRodaFL1"]), {-1.1f, 0.5f, 1.2f}, 1e-6f);
    f.o->trocarRodaFrente(f.modelos["AroCromado"]);
    f.o->trocarRodaTraseira(f.modelos["AroLiso"]);
    f.o->AjustarPosicaoRoda(1.25f);
    f.o->AjustarPosicaoRodaTraseira(1.3f);
    f.scene().destroy(truck);
    // With false the helper returns before the load has come. The stock nut is still on FL after
    // 0.28 s and the rim is there after 0.04 s more, so these two runs bracket the load.
    GameObject* again = f.caminhao("Caminhao", false);
    f.w.runFor(0.28);
    EXPECT_EQ(again->find("FL")->childCount(), 1u) << "the stock nut is still there before the load";
    EXPECT_EQ(again->find("FL")->child(0)->name(), "Porca");
    f.w.runFor(0.04);
    f.w.runFrames(1);
    ASSERT_EQ(again->find("FL")->childCount(), 1u);
    EXPECT_NE(again->find("FL")->child(0)->find("Disco"), nullptr);
    EXPECT_NE(again->find("FR")->child(0)->find("Disco"), nullptr) << "the wheel without a mesh of its own too";
    EXPECT_NE(again->find("RR")->child(0)->find("Disco"), nullptr);
    EXPECT_FALSE(malhaVisivel(*again->find("FL")));
    // The saved track comes back per axle, 1.25 in front and 1.3 behind, with the sign of the
    // side; Y and Z are the model's.
    expectNear(again->find("FL_WheelController")->transform().localPosition(), {-1.25f, 0.5f, 2.4f}, 1e-6f);
    expectNear(again->find("FR_WheelController")->transform().localPosition(), {1.25f, 0.5f, 2.4f}, 1e-6f);
    expectNear(again->find("FL1_WheelController")->transform().localPosition(), {-1.25f, 0.5f, 1.2f}, 1e-6f);
    expectNear(again->find("RR_WheelController")->transform().localPosition(), {1.3f, 0.5f, -2.4f}, 1e-6f);
    auto* rodas = again->getComponent<game::Rodas>();
    EXPECT_EQ(rodas->wheelFrontName, "AroCromado");
    EXPECT_EQ(rodas->wheelBackName, "AroLiso");
}

TEST(Rodas, MissingControllersAreSkippedByBothPositionOperations) {
    Oficina f;
    GameObject* truck = f.caminhao();
    auto* rodas = truck->getComponent<game::Rodas>();
    // This truck has no FR1 controller. The odd value marks the field, so that any write to it by
    // either operation would show.
    rodas->posSaveFR1 = {9, 9, 9};
    rodas->posSaveFL = {-2, 1, 3};
    // loadPosRodas copies fields to controllers and InicializarPosicoes copies controllers to
    // fields. Both must pass over a controller that is not there.
    rodas->loadPosRodas();
    expectNear(truck->find("FL_WheelController")->transform().localPosition(), {-2, 1, 3}, 1e-6f);
    EXPECT_EQ(truck->find("FR1_WheelController"), nullptr);
    rodas->InicializarPosicoes();
    expectNear(rodas->posSaveFR1, {9, 9, 9}, 0, "a missing controller keeps its field");
    // Only direct children count.
    GameObject* deep = f.scene().createObject("RR1_WheelController", truck->find("RR"));
    deep->transform().setLocalPosition({5, 5, 5});
    rodas->InicializarPosicoes();
    expectNear(rodas->posSaveRR1, {}, 0);
}

}  // namespace
