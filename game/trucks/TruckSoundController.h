#pragma once
// The engine sound of the current truck (the whistle's vehicle): ignition, idle and drive sources started when
// the engine starts and stopped when it stops, the idle fading and the drive sound rising with the rpm. No
// truck counts as the engine off, so a truck that goes with its engine running leaves nothing playing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class PenteNaTurbina;

class TruckSoundController : public engine::Component {
public:
    engine::Ref<PenteNaTurbina> pente;
    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<engine::AudioSource> ignitionSound, engineIdleSound, engineDriveSound;
    float pitchMin = 0.9f, pitchMax = 2;
    float minDriveVolume = 0.2f, maxDriveVolume = 1;
    float maxRPM = 5200;
    bool wasEngineOn = false;

    void start() override;
    void update() override;

private:
    void engineOn(float t);
    void engineOff();
};

}  // namespace game
