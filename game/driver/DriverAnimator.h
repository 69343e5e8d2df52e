#pragma once
// The driver's animator controller. The enter and exit sequences only set the flags "abrirPorta", "dirigindo",
// "sairCaminhao" and "animIdle"; the states follow them. "animIdle" is never cleared once the first exit set it,
// so no transition waits for it to go false. Walking and running follow the character controller's "Speed".
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace game {

class DriverAnimator {
public:
    struct Clips {
        std::shared_ptr<const engine::AnimationClip> idle, walk, run, openDoor, sitAndDrive, getOut;
    };
    static constexpr float kWalkSpeed = 0.1f, kRunSpeed = 4.0f;  // metres per second

    static std::shared_ptr<engine::AnimatorController> controller(const Clips& clips);
};

}  // namespace game
