// HUDGame's per-frame clock: the time and date labels, the night flag and the street lamps, driven by the weather
// system while the dynamic sky is on. With the sky off `c` reads as empty and everything keeps its last state.
#include <string>

#include "engine/core/GameObject.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/NewMapActivate.h"

namespace game {

namespace {

// 19:00 to 5:59.
bool isNight(int hour) { return hour < 6 || hour >= 19; }

void lightLamps(const NewMapActivate::Object& map, const NewMapActivate::Objects& lamps, bool night) {
    if (!map) return;
    for (const auto& lamp : lamps)
        if (lamp) lamp->setActive(night);
}

}  // namespace

void HUDGame::update() {
    const engine::WeatherSystem* weather = c.get();
    if (!weather) return;
    // Plain numbers: seven past seven reads "7:7".
    if (HoraseMinutos) HoraseMinutos->setText(std::to_string(weather->hour()) + ":" + std::to_string(weather->minute()));
    if (data)
        data->setText(std::to_string(weather->day()) + "/" + std::to_string(weather->month()) + "/" +
                      std::to_string(weather->year()));
    const bool night = isNight(weather->hour());
    if (quality && quality->spawner) quality->spawner->setNight(night);
    if (!newMap) return;
    lightLamps(newMap->map1, newMap->luzesPoste1, night);
    lightLamps(newMap->map2, newMap->luzesPoste2, night);
}

}  // namespace game
