#pragma once
// A wheel on the nearest Rigidbody above it: a spring, a damper and a tyre, simulated in the fixed step by
// casting from the controller object down the body's axis against non-trigger colliders other than the body's
// own, and pushing the body with addForceAtPosition. Any rigid body can carry these; the vehicle controller only
// sets the motor and brake torques and the steer angle.
//
// The spring hangs from the controller object's position, read every fixed step: that is where the wheel centre
// sits at full extension (so moving the object sideways moves the wheel at the next step). The spring force
// grows to `springMaxForce` at full compression (`springMaxLength` of travel); a load beyond that rests on a bump
// stop. Units: newtons, metres, N*s/m, N*m, degrees.
//
// Forces stay stable at the 0.02 s step whatever the mass and spring force: the damper, bump stop and grip never
// push harder than it takes to stop the motion in one step, shared among the body's wheels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class GameObject;
class Collider;

class WheelController : public Component {
public:
    void awake() override;
    void fixedUpdate() override;
    // The wheel object follows the simulated wheel.
    void lateUpdate() override;

    float springMaxForce() const { return springMaxForce_; }
    void setSpringMaxForce(float newtons);
    float springMaxLength() const { return springMaxLength_; }
    void setSpringMaxLength(float metres);
    float damper() const { return damper_; }
    void setDamper(float newtonSecondsPerMetre);
    // Tilts the wheel and its contact about the wheel's forward axis (positive: top outwards).
    float camber() const { return camber_; }
    void setCamber(float degrees);
    float radius() const { return radius_; }
    void setRadius(float metres);
    float friction() const { return friction_; }
    void setFriction(float coefficient);
    float rollingResistance() const { return rollingResistance_; }
    void setRollingResistance(float fractionOfLoad);
    // Extra load moved between this wheel and its partner per metre of difference in compression.
    float antiRoll() const { return antiRoll_; }
    void setAntiRoll(float newtonsPerMetre);
    Ref<WheelController> antiRollPartner;
    // Sphere casts follow the tyre's round over kerbs; rays are cheaper.
    bool sphereCast = false;
    uint32_t groundMask = kAllLayers;

    // The modelled wheel this controller moves; its pose when handed is its rest pose.
    Ref<GameObject> wheelObject;
    void setWheelObject(GameObject* wheel);

    // Set by whoever drives the wheel, read at each fixed step.
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;

    bool active() const { return isActiveAndEnabled(); }
    bool isGrounded() const { return grounded_; }
    Vec3 contactPoint() const { return contactPoint_; }
    Vec3 contactNormal() const { return contactNormal_; }
    Collider* groundCollider() const { return ground_.get(); }
    // Metres the spring is compressed (0 .. springMaxLength).
    float compression() const { return compression_; }
    bool onBumpStop() const { return onBumpStop_; }
    float load() const { return load_; }  // newtons pressing the tyre on the ground
    // Spin in degrees about the axle, and its rate in rpm (positive rolling forwards).
    float spinAngle() const { return spinAngle_; }
    float rpm() const;
    float forwardSlip() const { return forwardSlip_; }
    float sidewaysSlip() const { return sidewaysSlip_; }
    bool isSlipping() const;
    // Which side of the body the wheel is on (+1 right, -1 left), from the controller's local position.
    float side() const;

    Rigidbody* attachedBody() const;

private:
    struct Frame;
    Frame frame(Rigidbody& body) const;
    bool cast(Rigidbody& body, const Frame& f, RaycastHit& hit, float& rawCompression);
    void forget();
    float camberTurn() const;
    Vec3 positionOnBody(const Rigidbody& body) const;
    void refreshSiblings(Rigidbody& body);
    void airborne(float dt);
    void grounded(Rigidbody& body, const Frame& f, const RaycastHit& hit, float rawCompression, float dt);
    float supportForce(Rigidbody& body, const Frame& f, Vec3 point, Vec3 normal, float rawCompression, float dt);
    Vec3 gripForce(Rigidbody& body, const Frame& f, Vec3 point, Vec3 normal, float dt);

    float springMaxForce_ = 140000, springMaxLength_ = 0.3f, damper_ = 9000, camber_ = 0, radius_ = 0.5f;
    float friction_ = 1, rollingResistance_ = 0.012f, antiRoll_ = 0;

    bool grounded_ = false, onBumpStop_ = false, holding_ = false;
    Vec3 contactPoint_, contactNormal_ = Vec3::up(), anchor_;
    Ref<Collider> ground_;
    float compression_ = 0, load_ = 0, spinAngle_ = 0, spinRate_ = 0;  // spin rate in radians per second
    float forwardSlip_ = 0, sidewaysSlip_ = 0;
    // Values before this step's update, and the fixed time of that update (for the anti-roll partner).
    float priorCompression_ = 0;
    bool priorGrounded_ = false;
    double updatedAt_ = -1;
    uint32_t seenResets_ = 0;
    Ref<Rigidbody> seenBody_;
    int wheelsOnBody_ = 1;
    int refreshIn_ = 0;
    // Rest pose of the wheel object relative to the body's object.
    Vec3 wheelRestPosition_;
    Quat wheelRestRotation_;
    Vec3 restLocalPosition_;  // of this controller object, when the wheel was handed
    bool restKnown_ = false;
};

}  // namespace engine
