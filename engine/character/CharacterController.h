#pragma once
// A third-person character: an upright capsule moved every update by collide-and-slide sweeps against the
// physics world. Its shape is the CapsuleCollider on its object, which rides a kinematic Rigidbody so that
// triggers report the character (both are added at creation when missing). The object's origin is the feet.
//
// Each update: the look input turns the camera target (yaw free, pitch clamped), then (unless the collider is
// off) penetration recovery, jump and gravity, the walk or run towards the input direction (relative to the
// heading of `mainCamera`, world axes while it is empty) and the move: a lift by the step height, a slide along
// what the capsule meets (surfaces steeper than the slope limit act as walls), and a drop back onto walkable
// ground. Setting the object's pose from outside teleports the character. Disabled, or with its collider off,
// the character neither moves nor falls.
//
// Units: metres, seconds, degrees.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Animator;
class CapsuleCollider;
class CharacterInput;
class GameObject;
class PhysicsWorld;
struct CharacterCommand;

class CharacterController : public Component {
public:
    float walkSpeed = 2.0f;
    float runSpeed = 5.3f;
    float acceleration = 10.0f;  // m/s^2 towards the wanted speed
    float rotationSmoothTime = 0.12f;
    float jumpHeight = 1.2f;
    float gravity = -15.0f;  // m/s^2
    float maxFallSpeed = 50.0f;
    float skinWidth = 0.02f;
    float stepHeight = 0.3f;
    float slopeLimit = 45.0f;
    uint32_t collisionMask = kAllLayers;

    // Turned by the look input; the camera rig follows it. Pitch is positive looking down.
    Ref<GameObject> cameraTarget;
    float minPitch = -30.0f;
    float maxPitch = 70.0f;

    // The heading reference, set from outside; the controller never looks a camera up.
    Ref<GameObject> mainCamera;
    // Cleared, the character gets no input (it still falls).
    Ref<CharacterInput> input;

    // Parameters of the character's animator (the first Animator on its object or below it, found at start):
    // horizontal speed (m/s) and the grounded flag. An empty name is not set.
    std::string speedParameter = "Speed";
    std::string groundedParameter = "Grounded";

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

    bool grounded() const { return grounded_; }
    // Horizontal speed of the last update (m/s) and the vertical velocity.
    float speed() const { return speed_; }
    float verticalVelocity() const { return verticalVelocity_; }
    CapsuleCollider* capsule() const;

protected:
    // Whether the turn towards the movement is applied; the smoothing is computed every frame either way.
    virtual bool appliesTurn() const { return true; }

private:
    struct Shape {
        Vec3 bottom, top;  // sphere centres relative to the object's position
        float radius;
    };
    Shape shape() const;
    bool collides() const;
    void look(Vec2 degrees);
    void catchTeleport();
    void recover(Vec3& position);
    float turnAndSpeed(const CharacterCommand& command, float dt);
    void jumpAndFall(bool jump, float dt, float& dy);
    void move(Vec3& position, Vec3 horizontal, float dy);
    bool cast(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) const;
    void slide(Vec3& position, Vec3 motion, bool steepIsWall) const;
    bool dropOnto(Vec3& position, float distance, bool mustLand);
    bool walkable(Vec3 normal) const;
    bool edgeIsGround(Vec3 position, const RaycastHit& edge) const;
    void feedAnimator();
    PhysicsWorld& world() const;
    const Rigidbody* body() const;

    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    Ref<Rigidbody> body_;
    Vec3 written_;
    bool wroteOnce_ = false;
    bool grounded_ = false;
    float verticalVelocity_ = 0;
    float speed_ = 0;
    float moveYaw_ = 0;       // direction of the last movement input
    float turnVelocity_ = 0;  // of the turn smoothing, degrees per second
    float yaw_ = 0, pitch_ = 0;  // of the camera target
    bool lookReady_ = false;
};

}  // namespace engine
