/*
 * Checks the truck's steering settings: pressing a button must set the input's steering type and
 * show just the widgets that type uses, while starting the scene must change neither. Both tests
 * build a SettingsWorld, start it, then read the input and the HUD widgets back.
 */
#include "game/presentation/ControlesCaminhao.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/SettingsWorld.h"

using settings_test::SettingsWorld;

TEST(ControlesCaminhao, EachButtonSetsTheSteeringTypeAndItsWidgets) {
    struct Case {
        engine::Ref<engine::Button> game::ControlesCaminhao::*button;
        engine::SteeringType type;
        bool wheel, arrows;
    };
    // The rows share one world, so a press must also undo the one before: Tilt finds the arrows
    // shown by the first row and expects them hidden again.
    const Case cases[] = {{&game::ControlesCaminhao::setas, engine::SteeringType::Arrows, false, true},
                          {&game::ControlesCaminhao::acelerometro, engine::SteeringType::Tilt, false, false},
                          {&game::ControlesCaminhao::volante, engine::SteeringType::SteeringWheel, true, false}};
    SettingsWorld w;
    w.start();
    game::ControlesCaminhao& c = *w.s.steering;
    ASSERT_EQ(c.controles.get(), w.input);
    for (const Case& k : cases) {
        (c.*k.button)->onClick.invoke();
        EXPECT_EQ(w.input->steeringType(), k.type);
        EXPECT_EQ(c.volanteHUD->activeSelf(), k.wheel);
        EXPECT_EQ(c.setaDireitaHUD->activeSelf(), k.arrows);
        EXPECT_EQ(c.setaEsquerdaHUD->activeSelf(), k.arrows);
    }
}

TEST(ControlesCaminhao, SteeringTypeAtStartIsTheScenes) {
    SettingsWorld w;
    w.sceneValues = [](SettingsWorld& world) { world.input->setSteeringType(engine::SteeringType::Tilt); };
    w.start();
    EXPECT_EQ(w.input->steeringType(), engine::SteeringType::Tilt);
    EXPECT_TRUE(w.s.steering->volanteHUD->activeSelf());  // widgets as the scene left them
}
