/*
 * Checks the message pop-ups that the HUD makes by copying a hidden template, and its scene reload
 * button. A call to mensagem adds a separate root object with its own text and close button, which
 * the tests find by walking the scene's roots. Closing, destroying and reloading take effect after
 * the frame, so a frame is run before the result is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Mensagem.h"
#include "game/presentation/scene_presentation.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;

namespace {

struct PopUps {
    testing_support::TestWorld w;
    game::PresentationScene p;
    PopUps() {
        w.load([&](engine::Scene& scene) { p = game::buildPresentationScene(scene); });
        w.runFrames(1);
    }
    // The top-level copies of the message template now in the scene.
    std::vector<game::Mensagem*> shown() {
        std::vector<game::Mensagem*> out;
        // The template hangs below a parent, so a walk over the roots alone finds its copies and
        // leaves it out.
        for (size_t i = 0; i < w.scene().rootCount(); ++i)
            if (auto* m = w.scene().root(i)->getComponent<game::Mensagem>()) out.push_back(m);
        return out;
    }
};

}  // namespace

TEST(HUDGame, EachMessageIsItsOwnTopLevelPopUpClosedOnItsOwn) {
    PopUps s;
    s.p.hudGame->mensagem("SALDO INSUFICIENTE, ALUGUE COM (ADS)");
    s.p.hudGame->mensagem("Desbloqueie ou Compre");
    s.w.runFrames(1);
    auto popups = s.shown();
    ASSERT_EQ(popups.size(), 2u);
    for (auto* m : popups) {
        EXPECT_TRUE(m->gameObject().activeInHierarchy());
        EXPECT_TRUE(m->getComponent<engine::Canvas>()->visible());
    }
    EXPECT_EQ(popups[0]->txtMsg->text(), "SALDO INSUFICIENTE, ALUGUE COM (ADS)");
    EXPECT_EQ(popups[1]->txtMsg->text(), "Desbloqueie ou Compre");
    // The template stays, hidden, whatever its copies do.
    EXPECT_FALSE(s.p.hudGame->mensagemErroCompra->activeInHierarchy());

    popups[0]->btnFechar->onClick.invoke();
    s.w.runFrames(1);
    // The list is gathered again because the old one still holds a raw pointer to the destroyed
    // pop-up.
    popups = s.shown();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->txtMsg->text(), "Desbloqueie ou Compre");
    EXPECT_TRUE(s.p.hudGame->mensagemErroCompra);
}

TEST(HUDGame, TheTextShowsFromTheFirstFrameAndFollowsALaterChange) {
    PopUps s;
    s.p.hudGame->mensagem("ALUGUE OU COMPRE O CAMINHÃO PARA PROSSEGUIR.");
    s.w.runFrames(1);
    auto* m = s.shown().at(0);
    EXPECT_EQ(m->txtMsg->text(), "ALUGUE OU COMPRE O CAMINHÃO PARA PROSSEGUIR.");
    // Only the field is written. The component carries it over to the label in the next frame.
    m->mensagem = "Outro texto";
    s.w.runFrames(1);
    EXPECT_EQ(m->txtMsg->text(), "Outro texto");
}

TEST(HUDGame, ATemplateWithoutMensagemGivesAPopUpWithoutText) {
    PopUps s;
    GameObject* plain = s.w.scene().createObject("SemMensagem", s.p.hudGame->mensagemErroCompra->parent());
    s.p.hudGame->mensagemErroCompra = plain;
    s.p.hudGame->mensagem("texto");
    s.w.runFrames(1);
    // A copy without the component is invisible to shown(), so it has to be looked up by its name.
    EXPECT_TRUE(s.shown().empty());
    EXPECT_NE(s.w.scene().find("SemMensagem(Clone)"), nullptr);
}

TEST(HUDGame, DestroyMensagemRemovesTheObjectAfterTheFrame) {
    PopUps s;
    s.p.hudGame->mensagem("a");
    auto* m = s.shown().at(0);
    // A Ref turns empty once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> popup(&m->gameObject());
    s.p.hudGame->destroyMensagem(popup.get());
    // A null object is accepted and leaves the pop-up's own removal undisturbed.
    s.p.hudGame->destroyMensagem(nullptr);
    s.w.runFrames(1);
    EXPECT_FALSE(popup);
}

TEST(HUDGame, TheReloadButtonLoadsTheRunningBuildIndexAfterTheFrame) {
    testing_support::TestWorld w;
    int builds = 0;
    game::PresentationScene p;
    // The scene is registered under an index because the reload button loads by index, and the
    // counter tells a rebuild from a scene that was merely kept.
    w.engine().addScene(0, [&](engine::Scene& scene) {
        ++builds;
        p = game::buildPresentationScene(scene);
    });
    w.engine().loadSceneByIndex(0);
    w.runFrames(1);
    // The rebuild overwrites p, so the first HUD needs its own Ref to show that it is gone.
    engine::Ref<game::HUDGame> old(p.hudGame);
    p.hudGame->btnRecarregarCena->onClick.invoke();
    // The press only asks for the load; the scene must not be rebuilt while its own button handler
    // is running.
    EXPECT_EQ(builds, 1);
    w.runFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(old);
    EXPECT_EQ(w.engine().sceneIndex(), 0);
}
