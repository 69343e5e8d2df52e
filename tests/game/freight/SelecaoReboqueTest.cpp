// The trailer selector: one rigged copy at a time, named like its template, browsing that wraps both ways, and
// failures that are logged while browsing goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/game/freight/FreightFixture.h"

using namespace freight_test;

namespace {

// A mod's component that fails as its copy comes up.
class Quebrado : public engine::Component {
public:
    // The rigging test looks for this text in the log, so the two strings have to stay the same.
    void awake() override { throw std::runtime_error("eixo sem rodas"); }
};

// Gathers the names of the live copies by looking for ConfigureTrailer, which rigged copies carry
// and the catalogue's templates do not, so a template never counts as a copy. Objects already
// marked for destruction are skipped, because a replaced copy can still be found until its frame
// ends.
std::vector<std::string> copyNames(FreightWorld& fw) {
    std::vector<std::string> names;
    for (auto* c : fw.w.scene().findObjectsOfType<game::ConfigureTrailer>(true))
        if (!c->gameObject().destroying()) names.push_back(c->gameObject().name());
    return names;
}

}  // namespace

TEST(SelecaoReboque, BrowsingWrapsBothWaysWithOneCopyAfterEachStep) {
    FreightWorld fw;
    fw.trailer("CarretaBau", "Eletrônicos", 900);
    game::SelecaoReboque& s = *fw.selector;
    s.currentIndex = 0;
    // The catalogue holds CarretaGraos at 0, CarretaTanque at 1 and the added CarretaBau at 2.
    // From index 0 the steps reach 1, 2, 0 (wrapping past the end), 2 (wrapping below zero) and 1,
    // which is why currentIndex ends at 1.
    const char* expected[] = {"CarretaTanque", "CarretaBau", "CarretaGraos", "CarretaBau", "CarretaTanque"};
    const bool next[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        next[i] ? s.NextVehicle() : s.PreviousVehicle();
        // Placed at the spot; from the next step on, the rigged copy settles under physics.
        ASSERT_TRUE(s.trailerInstance);
        EXPECT_LT((s.trailerInstance->transform().position() - fw.browse->transform().position()).length(), 1e-4f);
        fw.w.runFrames(1);
        EXPECT_EQ(copyNames(fw), std::vector<std::string>{expected[i]}) << "step " << i;
        ASSERT_TRUE(s.trailerInstance);
        EXPECT_EQ(s.trailerInstance->name(), expected[i]);
        EXPECT_TRUE(s.trailerInstance->activeSelf());
    }
    EXPECT_EQ(s.currentIndex, 1);
}

TEST(SelecaoReboque, AJobCopyStandsAtTheGivenSpotAndTakesTheCargoCardsAway) {
    FreightWorld fw;
    fw.jobSpawn->transform().setPosition({30, 0, 5});
    fw.jobSpawn->transform().setEulerAngles({0, 90, 0});
    fw.f->novaCarga("Soja", nullptr, nullptr, 10, fw.f->menuFrete.get(), fw.f->menuPai.get());
    fw.selector->spawnarCargaTrabalho(0, fw.jobSpawn);
    GameObject* copy = fw.selector->trailerInstance.get();
    ASSERT_TRUE(copy);
    // The job has to stand on a copy; moving the catalogue's own object would leave nothing to
    // copy for the next job.
    EXPECT_NE(copy, fw.trailers[0]);
    EXPECT_EQ(copy->name(), "CarretaGraos");
    EXPECT_LT((copy->transform().position() - Vec3{30, 0, 5}).length(), 1e-4f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(copy->getComponent<game::ConfigureTrailer>());
    EXPECT_TRUE(fw.f->cardsAtuais.empty());
    // The list of cards empties within the call, but the card objects under the menu need a frame
    // to go.
    fw.w.runFrames(1);
    EXPECT_TRUE(live(*fw.f->menuPai).empty());
}

TEST(SelecaoReboque, ARiggingErrorIsLoggedAndBrowsingGoesOn) {
    FreightWorld fw;
    GameObject* broken = fw.trailer("CarretaQuebrada", "Nada", 1);
    // Switched off before Quebrado is added, so that awake throws when the copy comes up and not
    // here on the template.
    broken->setActive(false);
    broken->addComponent<Quebrado>();
    game::SelecaoReboque& s = *fw.selector;
    s.currentIndex = 1;
    s.NextVehicle();
    EXPECT_TRUE(fw.w.log().contains("ERRO REAL: ")) << "logged";
    EXPECT_TRUE(fw.w.log().contains("eixo sem rodas"));
    // The half-rigged copy stays registered as the current instance, which lets the next step
    // remove it like any other.
    ASSERT_TRUE(s.trailerInstance);
    EXPECT_EQ(s.trailerInstance->name(), "CarretaQuebrada");
    fw.w.runFrames(1);
    s.NextVehicle();
    fw.w.runFrames(1);
    EXPECT_EQ(copyNames(fw), std::vector<std::string>{"CarretaGraos"});
}

TEST(SelecaoReboque, NoTemplatesOrAnIndexOutsideTheCatalogueChangeNothing) {
    FreightWorld fw;
    // Only two templates exist here, so 2 is the first index past the end and -1 the first below
    // the start.
    fw.selector->SpawnTrailerInstance(2, fw.jobSpawn);
    fw.selector->SpawnTrailerInstance(-1, fw.jobSpawn);
    EXPECT_FALSE(fw.selector->trailerInstance);
    EXPECT_TRUE(fw.w.log().contains("fora do catálogo"));
    // With an empty catalogue there is no index to wrap to, so both directions have to return
    // before they compute one.
    fw.catalogue->listReboques.clear();
    fw.selector->NextVehicle();
    fw.selector->PreviousVehicle();
    EXPECT_FALSE(fw.selector->trailerInstance);
    EXPECT_EQ(fw.selector->currentIndex, 0);
}
