/*
 * Starts and stops the tyre smoke as wheels begin and cease to slip, moving it to the contact
 * point while it is on.
 */
#include "engine/vehicle/VehicleEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/WheelController.h"

namespace engine {

void VehicleEffects::update() const {
    for (const TyreSmoke& t : tyreSmoke) {
        ParticleSystem* smoke = t.smoke.get();
        WheelController* wheel = t.wheel.get();
        if (!smoke) continue;
        // A missing wheel counts as not slipping, so its smoke is stopped.
        bool on = enabled() && wheel && wheel->isSlipping();
        if (on && wheel) smoke->transform().setPosition(wheel->contactPoint());
        if (on && !smoke->isPlaying()) smoke->play();
        if (!on && smoke->isPlaying()) smoke->stop();
    }
}

}  // namespace engine
