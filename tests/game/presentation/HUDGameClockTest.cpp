// The clock, date, night flag and street lamps that HUDGame runs while the dynamic sky is on, and the traffic
// cars' night bodies, on the game scene's real sky, traffic and maps.
#include "engine/ui/Text.h"
#include "game/presentation/NimbravaCanvas.h"
#include "tests/game/presentation/SkyGame.h"

using sky_test::SkyGame;

namespace {

void expectBodies(SkyGame& s, bool night, const char* when) {
    const auto lights = s.carLights();
    ASSERT_FALSE(lights.empty()) << when << ": the traffic has cars round the spawn point";
    for (game::VehicleLights* l : lights) {
        EXPECT_EQ(l->bodyNight->activeSelf(), night) << when;
        EXPECT_EQ(l->bodyDay->activeSelf(), !night) << when;
    }
}

}  // namespace

TEST(HUDGame, NightFromNineteenToSixSwitchesTheTrafficBodiesAndBothMapsLamps) {
    SkyGame s;
    s.switchSky(true);
    ASSERT_EQ(s.hud->c.get(), s.sky());
    s.g.world.runFor(3);  // the spawner puts one car in each frame it finds room
    struct Row {
        int hour, minute;
        bool night;
    };
    for (Row r : {Row{18, 59, false}, Row{19, 0, true}, Row{5, 59, true}, Row{6, 0, false}}) {
        const std::string when = std::to_string(r.hour) + ":" + std::to_string(r.minute);
        s.setClock(r.hour, r.minute);
        EXPECT_EQ(s.spawner->night(), r.night) << when;
        EXPECT_TRUE(SkyGame::allActive(s.map->luzesPoste1, r.night)) << when;
        // Map 2 is hidden, and its lamps follow all the same.
        EXPECT_TRUE(SkyGame::allActive(s.map->luzesPoste2, r.night)) << when;
        expectBodies(s, r.night, when.c_str());
    }
}

TEST(HUDGame, ClockShowsThePlainMinuteWhileThePanelShowsTwoDigits) {
    SkyGame s;
    s.switchSky(true);
    s.setClock(7, 5);
    s.g.world.runFor(0.3);  // the panel's time label is refreshed every 0.25 s
    EXPECT_EQ(s.hud->HoraseMinutos->text(), "7:5");
    EXPECT_EQ(s.g.one<game::NimbravaCanvas>()->timeText->text(), "7:05");
    const engine::WeatherSystem& w = *s.sky();
    EXPECT_EQ(s.hud->data->text(),
              std::to_string(w.day()) + "/" + std::to_string(w.month()) + "/" + std::to_string(w.year()));
}

TEST(HUDGame, SkySwitchedOffAtNightLeavesLampsLitAndCarsInNightBodies) {
    SkyGame s;
    s.switchSky(true);
    s.g.world.runFor(3);
    s.setClock(22, 0);
    s.switchSky(false);
    EXPECT_FALSE(s.sky());
    EXPECT_FALSE(s.hud->c);
    s.g.world.runFor(2);
    EXPECT_TRUE(s.spawner->night());
    EXPECT_TRUE(SkyGame::allActive(s.map->luzesPoste1, true));
    EXPECT_EQ(s.hud->HoraseMinutos->text(), "22:0");
    expectBodies(s, true, "sky off");
}

TEST(HUDGame, WithTheSkyOffTheClockLeavesEverythingAsTheSceneMadeIt) {
    SkyGame s;
    s.g.world.runFor(1);
    EXPECT_FALSE(s.sky());
    EXPECT_EQ(s.hud->HoraseMinutos->text(), "");
    EXPECT_TRUE(SkyGame::allActive(s.map->luzesPoste1, false));
    EXPECT_FALSE(s.spawner->night());
}
