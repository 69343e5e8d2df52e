#pragma once
// A wheel for a plain rigid body (no vehicle controller): the layer's own wheel and tyre model set up from a
// spring rate instead of a maximum force. Its values are taken at every fixed step, so a change acts at the
// next one. Units: metres, newtons per metre, N*s/m, kilograms, N*m.
//
// The spring hangs from this object's position (the wheel centre at full extension) and gives
// `suspensionSpring` times `suspensionDistance` at full compression; `targetPosition` (0 at full extension, 1 at
// full compression) is kept for whoever reads it, as the model's spring rests where the load puts it.
#include "engine/core/Math.h"
#include "engine/vehicle/WheelController.h"

namespace engine {

class WheelCollider : public WheelController {
public:
    float suspensionDistance = 0.3f;
    float suspensionSpring = 35000;
    float suspensionDamper = 4500;
    float targetPosition = 0.5f;
    float mass = 20;

    void awake() override;
    void fixedUpdate() override;

    // The wheel centre and its turn (steer, then spin about the axle) in the world, as last simulated.
    void getWorldPose(Vec3& position, Quat& rotation) const;

private:
    void apply();
};

}  // namespace engine
