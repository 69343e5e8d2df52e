// The offer cards: the three builders, the values their buttons keep, and the cargo cards of a rebound truck.
#include <gtest/gtest.h>

#include "tests/game/freight/FreightFixture.h"

using namespace freight_test;

namespace {

// The tests ask whether a card has a sprite, not what it shows, so a small white texture is
// enough.
std::shared_ptr<engine::Sprite> picture() {
    return engine::Sprite::create(std::make_shared<engine::Texture>(4, 4, engine::Color::white()));
}

// Relies on the card having an ImageCarga child, which every template from the fixture has.
engine::Image* image(GameObject& card) { return card.find("ImageCarga")->getComponent<engine::Image>(); }

// Calls the button's handlers directly, without pointer input, so no canvas has to be on screen.
void press(GameObject& card) { card.getComponent<engine::Button>()->onClick.invoke(); }

}  // namespace

// Runs the three builders through named, unnamed, priced and pictureless cases, and compares each
// card's labels, image, parent and place in cardsAtuais.
TEST(HUDFretes, CardBuildersFillTheirCardsAsTheirFamilyRowSays) {
    FreightWorld fw;
    game::HUDFretes& f = *fw.f;
    auto sprite = picture();
    struct Row {
        const char* what;
        GameObject* card;
        std::string produto, preco;
        bool picture, recorded;
    };
    GameObject* parent = f.menuPai.get();
    GameObject* noPriceLabel = f.cardTrabalhoMenuInicial.get();
    // All five cards are built here, in row order, before the first is checked. An empty name is
    // treated differently by family: a cargo card keeps the template's "modelo", while a trailer
    // card's label goes blank.
    const Row rows[] = {
        {"cargo, named", f.novaCarga("Soja", sprite, nullptr, 1500.5f, f.menuFrete.get(), parent), "Soja", "R$ 1500,5",
         true, true},
        {"cargo, empty name, no preview", f.novaCarga("", nullptr, nullptr, 0, f.menuFrete.get(), parent), "modelo",
         "R$ 0", false, true},
        {"built-in trailer, empty name", f.novoReboqueJogo("", fw.trailers[0], 0, sprite, 2500, f.cardTrabalho.get(),
                                                           parent),
         "", "R$ 2500", true, false},
        {"built-in trailer, no price label",
         f.novoReboqueJogo("Diesel", fw.trailers[1], 1, nullptr, 4000, noPriceLabel, parent), "Diesel", "<none>",
         false, false},
        {"imported trailer, missing preview",
         f.novoReboque("Gado", fw.trailers[1], 1, (fw.w.dataDir() / "sem/Preview.png").string(), 700,
                       f.cardTrabalho.get(), parent),
         "Gado", "R$ 700", false, false},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(r.card) << r.what;
        EXPECT_EQ(r.card->parent(), parent) << r.what;
        EXPECT_TRUE(r.card->activeSelf()) << r.what;
        EXPECT_EQ(label(*r.card, "Produto"), r.produto) << r.what;
        EXPECT_EQ(label(*r.card, "PrecoCarga"), r.preco) << r.what;
        EXPECT_EQ(image(*r.card)->sprite() != nullptr, r.picture) << r.what;
        // Cargo cards are recorded in cardsAtuais and trailer cards are not. That list is what
        // gets cleared when the cargo changes, so a trailer card in it would be lost too.
        bool recorded = false;
        for (auto& c : f.cardsAtuais) recorded |= c.get() == r.card;
        EXPECT_EQ(recorded, r.recorded) << r.what;
    }
    // A preview file that does not exist costs the card its picture and leaves a log line, but the
    // card itself is still made.
    EXPECT_TRUE(fw.w.log().contains("[MOD DEBUG] Imagem de preview não encontrada: " +
                                    (fw.w.dataDir() / "sem/Preview.png").string()));
    EXPECT_FALSE(f.novaCarga("x", nullptr, nullptr, 1, nullptr, parent)) << "no template, no card";
}

// Presses one cargo card and one trailer card, and checks that the name, object and price given to
// the builder reach the job state.
TEST(HUDFretes, CardButtonsAcceptTheValuesTheirBuilderWasGiven) {
    FreightWorld fw;
    game::HUDFretes& f = *fw.f;
    GameObject* truck = fw.cargoTruck({"Carga1", "Carga2"});
    auto* cargas = truck->getComponent<game::CargasFind>();
    // cargasJogo runs before the names and prices are assigned, so nothing it fills in can replace
    // them.
    cargas->cargasJogo();
    cargas->nomes = {"Soja", "Milho"};
    cargas->precos = {1500, 800};
    fw.dealership->vehiclePrefab = truck;
    f.searchCargas();
    auto cards = live(*f.menuPai);
    ASSERT_EQ(cards.size(), 2u);
    ASSERT_EQ(live(*f.menuPaiCargaSecaMenuInicial).size(), 2u);
    // Pressing the second card shows that each button keeps its own slot: one bound to the first
    // would give Soja, Carga1 and 1500 instead.
    press(*live(*f.menuPaiCargaSecaMenuInicial)[1]);
    EXPECT_TRUE(fw.w.log().contains("Carga selecionada: Milho"));
    EXPECT_EQ(f.cargaAtual.get(), truck->find("Carga2"));
    EXPECT_FLOAT_EQ(f.valorCarga, 800);
    EXPECT_TRUE(f.trabalhoAtivo);

    // A trailer card accepts its own trailer: the one in the catalogue at its index, at its price.
    GameObject* card = f.novoReboqueJogo("Diesel", fw.trailers[1], 1, nullptr, 4000, f.cardTrabalho.get(),
                                         f.menuPaiReboque.get());
    press(*card);
    EXPECT_EQ(f.reboqueAtual.get(), fw.trailers[1]);
    EXPECT_EQ(f.ReboqueSelecionado.get(), fw.trailers[1]);
    EXPECT_FLOAT_EQ(f.valorCarga, 4000);
    ASSERT_TRUE(fw.selector->trailerInstance);
    // The copy carries the template's name, not the cargo name "Diesel" shown on the card.
    EXPECT_EQ(fw.selector->trailerInstance->name(), "CarretaTanque");
    EXPECT_TRUE(f.cardsAtuais.empty()) << "a trailer copy takes the cargo cards away";
}

// Searching again for another truck must swap the cargo cards in both menus, while trailer cards,
// which do not depend on the truck, stay.
TEST(HUDFretes, RebindingACargoTruckReplacesItsCardsAndKeepsTheTrailerCards) {
    FreightWorld fw;
    game::HUDFretes& f = *fw.f;
    f.novoReboqueJogo("Soja", fw.trailers[0], 0, nullptr, 2500, f.cardTrabalho.get(), f.menuPaiReboque.get());
    // Counted here instead of written as a number, because the catalogue adds cards of its own.
    const size_t trailerCards = live(*f.menuPaiReboque).size();  // the catalogue's own and this one
    GameObject* first = fw.cargoTruck({"Carga1", "Carga2", "Carga3"});
    first->getComponent<game::CargasFind>()->cargasJogo();
    fw.dealership->vehiclePrefab = first;
    f.searchCargas();
    EXPECT_EQ(live(*f.menuPai).size(), 3u);
    EXPECT_EQ(f.cargasAtuais.size(), 3u);
    for (GameObject* c : live(*f.menuPai)) {
        // This truck was given no names or prices, so its cards fall back to the template text and
        // to zero.
        EXPECT_EQ(label(*c, "Produto"), "modelo");
        EXPECT_EQ(label(*c, "PrecoCarga"), "R$ 0");
    }
    GameObject* second = fw.cargoTruck({"Carga1"});
    second->getComponent<game::CargasFind>()->cargasJogo();
    second->getComponent<game::CargasFind>()->nomes = {"Cimento"};
    fw.dealership->vehiclePrefab = second;
    f.searchCargas();
    // Gives the first truck's destroyed cards a frame to go. The live helper leaves out those
    // still waiting, so the count does not hang on them.
    fw.w.runFrames(1);
    auto cards = live(*f.menuPai);
    ASSERT_EQ(cards.size(), 1u) << "the first truck's cards are gone";
    EXPECT_EQ(label(*cards[0], "Produto"), "Cimento");
    EXPECT_EQ(live(*f.menuPaiCargaSecaMenuInicial).size(), 1u);
    ASSERT_EQ(f.cargasAtuais.size(), 1u);
    EXPECT_EQ(f.cargasAtuais[0].get(), second->find("Carga1"));
    EXPECT_EQ(live(*f.menuPaiReboque).size(), trailerCards) << "trailer cards live for the run";

    // A truck without cargo slots changes nothing and says so.
    fw.dealership->vehiclePrefab = fw.w.scene().createObject("Cavalo");
    f.searchCargas();
    EXPECT_TRUE(fw.w.log().contains("[MOD DEBUG] Nenhuma carga encontrada no CargasFind (modo arquivos)."));
    // The second truck's card is still there: a search that finds no cargo must not clear the list
    // first.
    EXPECT_EQ(live(*f.menuPai).size(), 1u);
}
