#include "game/presentation/VehicleLights.h"

namespace game {

void VehicleLights::start() {
    rtc = gameObject().getComponent<engine::TrafficCarController>();
    if (bodyDay) bodyDay->setLayer(0);
    if (bodyNight) bodyNight->setLayer(0);
}

// A car without a controller is left alone.
void VehicleLights::update() {
    if ((!bodyDay && !bodyNight) || !rtc) return;
    const bool night = rtc->night;
    if (bodyDay) bodyDay->setActive(!night);
    if (bodyNight) bodyNight->setActive(night);
}

}  // namespace game
