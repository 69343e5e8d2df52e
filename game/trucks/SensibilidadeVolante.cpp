/*
 * Pushes a new rate to the steering at once; with no vehicle set it is only stored, and update
 * leaves it alone.
 */
#include "game/trucks/SensibilidadeVolante.h"

namespace game {

void SensibilidadeVolante::changeSensi(float value) {
    sensibilidade = value;
    loadSet();
}

void SensibilidadeVolante::loadSet() {
    if (vehicle) vehicle->steering().setSpeedLimit(sensibilidade);
}

void SensibilidadeVolante::update() {
    if (vehicle) sensibilidade = vehicle->steering().speedLimit();
}

}  // namespace game
