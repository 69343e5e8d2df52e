/*
 * Runs the button set-up on the menu of a copied weather template, then moves the menu's controls
 * and reads the weather system to see whether the change arrived. The fixture does all of its work
 * in the constructor, in a fixed order: copy the template, run a frame, build the menu, rename one
 * object if asked, wire the controls. One test wires the full menu; the other hides a control from
 * the wiring and checks that its neighbours still work.
 */
#include "game/presentation/NimbravaButtons.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/sky/WeatherManager.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/sky/WeatherTemplate.h"
#include "tests/common/TestWorld.h"

namespace {

struct WeatherScene {
    testing_support::TestWorld w;
    engine::WeatherMenu* menu = nullptr;
    engine::WeatherSystem* system = nullptr;

    // A copy of the weather template, its menu built; `missing` is renamed so it cannot be found.
    explicit WeatherScene(const char* missing) {
        w.load([&](engine::Scene& scene) {
            engine::GameObject* copy = scene.instantiate(*engine::WeatherTemplate::build(scene));
            system = copy->getComponent<engine::WeatherSystem>();
            menu = copy->getComponentInChildren<engine::WeatherMenu>();
        });
        w.runFrames(1);
        menu->build();
        // The rename has to sit between build() and the wiring: done later, the control would
        // already have its handler.
        if (missing) menu->menuPanel->find(missing)->setName("Renamed");
        game::incializarBotoesNimbrava(*menu);
    }
};

}  // namespace

TEST(incializarBotoesNimbrava, WiresTheNamedControlsToTheMenuHandlers) {
    WeatherScene s(nullptr);
    engine::WeatherMenu& m = *s.menu;
    EXPECT_FALSE(m.menuPanel->activeSelf());
    EXPECT_FLOAT_EQ(m.timeSlider->maxValue(), 0.995f);
    // The toggle is set to the opposite of the system's flag, so the equality below cannot hold by
    // accident: without a handler the flag would keep its old value.
    m.timeFlowToggle->setIsOn(!s.system->timeFlow);
    EXPECT_EQ(s.system->timeFlow, m.timeFlowToggle->isOn());
    m.cloudShadowsToggle->setIsOn(!s.system->cloudShadows);
    EXPECT_EQ(s.system->cloudShadows, m.cloudShadowsToggle->isOn());
    m.shadowsToggle->setIsOn(false);
    EXPECT_EQ(s.system->shadowType(), engine::Light::Shadows::None);
    m.shadowsToggle->setIsOn(true);
    EXPECT_EQ(s.system->shadowType(), engine::Light::Shadows::Soft);
    m.cloudTypeDropdown->setValue(1);
    s.w.runFrames(1);
    EXPECT_EQ(s.system->cloudType(), 1);
}

TEST(incializarBotoesNimbrava, ControlWhoseObjectIsMissingIsSkipped) {
    WeatherScene s("Shadows Toggle");
    engine::WeatherMenu& m = *s.menu;
    m.shadowsToggle->setIsOn(false);  // the menu's own toggle, which got no handler
    EXPECT_EQ(s.system->shadowType(), engine::Light::Shadows::Soft);
    m.timeFlowToggle->setIsOn(!s.system->timeFlow);  // the others are wired all the same
    EXPECT_EQ(s.system->timeFlow, m.timeFlowToggle->isOn());
    EXPECT_FALSE(m.menuPanel->activeSelf());
}
