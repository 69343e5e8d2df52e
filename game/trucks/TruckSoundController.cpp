/*
 * Drives three engine sources from the vehicle's state. update fetches the vehicle anew each frame
 * and calls engineOn or engineOff, while wasEngineOn limits play and stop to the frame of the
 * change.
 */
#include "game/trucks/TruckSoundController.h"

#include <algorithm>

#include "game/trucks/PenteNaTurbina.h"

namespace game {
namespace {

void play(engine::AudioSource* s) {
    if (s) s->play();
}

void stop(engine::AudioSource* s) {
    if (s) s->stop();
}

}  // namespace

// wasEngineOn starts false, so engineOff would not silence loops that are already playing.
void TruckSoundController::start() {
    stop(engineIdleSound.get());
    stop(engineDriveSound.get());
}

void TruckSoundController::update() {
    vehicle = pente ? pente->vehicle.get() : nullptr;
    if (!vehicle || !vehicle->engineRunning()) {
        engineOff();
        return;
    }
    // With the default settings, 2600 rpm gives t = 0.5: idle volume 0.25, drive volume 0.6, pitch
    // 1.45. Above maxRPM t stays 1.
    engineOn(std::clamp(vehicle->engineRpm() / maxRPM, 0.0f, 1.0f));
}

void TruckSoundController::engineOn(float t) {
    if (!wasEngineOn) {
        play(ignitionSound.get());
        play(engineIdleSound.get());
        play(engineDriveSound.get());
    }
    wasEngineOn = true;
    if (engineIdleSound) engineIdleSound->setVolume(0.5f - 0.5f * t);
    if (engineDriveSound) {
        engineDriveSound->setVolume(minDriveVolume + t * (maxDriveVolume - minDriveVolume));
        engineDriveSound->setPitch(pitchMin + t * (pitchMax - pitchMin));
    }
}

void TruckSoundController::engineOff() {
    if (wasEngineOn) {
        stop(ignitionSound.get());
        stop(engineIdleSound.get());
        stop(engineDriveSound.get());
    }
    wasEngineOn = false;
}

}  // namespace game
