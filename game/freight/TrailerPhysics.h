#pragma once
// A simple trailer body that a scene may place: a rigid body of `mass`, wheel colliders made for every active
// object below whose lower-cased name contains "wheel", and a parking brake. Units: kilograms, metres, N/m,
// N*s/m, N*m.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/WheelCollider.h"

namespace game {

class TrailerPhysics : public engine::Component {
public:
    float mass = 1500;
    float suspensionDistance = 0.2f;
    float spring = 20000;
    float damper = 4500;
    float brakeTorque = 5000;
    // Parking brake on.
    bool aplicarFreio = false;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
    std::vector<engine::Ref<engine::GameObject>> wheelVisuals;

    static constexpr const char* kColliderPrefix = "WheelCollider_";
    static constexpr float kDefaultRadius = 0.35f;  // a wheel without a renderer
    static constexpr float kWheelMass = 50;

    // After the scene set the values.
    void start() override;
    void fixedUpdate() override;

    // Replaces the wheel colliders made before: a second set would double the suspension.
    void CriarWheelColliders();
    void ConfigurarRigidbody();

private:
    void findWheels();
};

}  // namespace game
