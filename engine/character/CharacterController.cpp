#include "engine/character/CharacterController.h"

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/character/CharacterInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kTiny = 1e-5f;

float yawOf(Vec3 forward) { return std::atan2(forward.x, forward.z) * kRad2Deg; }

Vec3 headingVector(float yawDegrees) { return Quat::euler(0, yawDegrees, 0) * Vec3::forward(); }

}  // namespace

void CharacterController::awake() {
    capsule_ = getComponent<CapsuleCollider>();
    if (!capsule_) {
        auto* c = gameObject().addComponent<CapsuleCollider>();
        c->setRadius(0.3f);
        c->setHeight(1.8f);
        c->setCenter({0, 0.9f, 0});
        capsule_ = c;
    }
    body_ = getComponent<Rigidbody>();
    if (!body_) {
        auto* rb = gameObject().addComponent<Rigidbody>();
        rb->setKinematic(true);
        rb->setUseGravity(false);
        body_ = rb;
    }
}

void CharacterController::onEnable() { wroteOnce_ = false; }

void CharacterController::start() { animator_ = gameObject().getComponentInChildren<Animator>(true); }

CapsuleCollider* CharacterController::capsule() const { return capsule_.get(); }

PhysicsWorld& CharacterController::world() const { return scene().system<PhysicsWorld>(); }

const Rigidbody* CharacterController::body() const { return body_.get(); }

CharacterController::Shape CharacterController::shape() const {
    CapsuleCollider* c = capsule_.get();
    const Vec3 s = transform().lossyScale();
    const float radius = (c ? c->radius() : 0.3f) * std::max(std::fabs(s.x), std::fabs(s.z));
    const float height = std::max((c ? c->height() : 1.8f) * std::fabs(s.y), 2 * radius);
    const Vec3 center = c ? scale(c->center(), s) : Vec3{0, 0.9f, 0};
    const float half = height * 0.5f - radius;
    return {center - Vec3::up() * half, center + Vec3::up() * half, radius};
}

bool CharacterController::collides() const {
    CapsuleCollider* c = capsule_.get();
    return c && c->isActiveAndEnabled();
}

void CharacterController::update() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0) return;
    const CharacterCommand command = input ? input->read() : CharacterCommand{};
    if (collides()) {
        catchTeleport();
        Vec3 position = transform().position();
        recover(position);
        float dy = 0;
        jumpAndFall(command.jump, dt, dy);
        const float horizontalSpeed = turnAndSpeed(command, dt);
        move(position, headingVector(moveYaw_) * (horizontalSpeed * dt), dy);
        transform().setPosition(position);
        written_ = transform().position();  // read back: a parent's transform may round it
        wroteOnce_ = true;
        feedAnimator();
    }
    look(command.look);
}

// A pose set from outside since the last update is a teleport: the fall starts again from rest there.
void CharacterController::catchTeleport() {
    if (wroteOnce_ && transform().position() == written_) return;
    verticalVelocity_ = 0;
    speed_ = 0;
    RaycastHit hit;
    grounded_ = cast(transform().position(), -Vec3::up(), skinWidth * 2, hit) && walkable(hit.normal);
    moveYaw_ = yawOf(transform().forward());
}

void CharacterController::recover(Vec3& position) {
    for (int i = 0; i < kRecoverIterations; ++i) {
        const Shape s = shape();
        std::vector<OverlapHit> hits = world().overlapCapsule(position + s.bottom, position + s.top, s.radius,
                                                               collisionMask, TriggerQuery::Ignore, body());
        float deepest = 0;
        for (const OverlapHit& h : hits) {
            if (h.depth <= 0) continue;
            deepest = std::max(deepest, h.depth);
            position += h.direction * (h.depth + skinWidth * 0.5f);
        }
        if (deepest < skinWidth * 0.1f) return;
    }
}

void CharacterController::jumpAndFall(bool jump, float dt, float& dy) {
    if (grounded_ && verticalVelocity_ < 0) verticalVelocity_ = 0;
    if (grounded_ && jump) {
        verticalVelocity_ = std::sqrt(2 * jumpHeight * std::fabs(gravity));
        grounded_ = false;
    }
    if (grounded_) return;
    // Exact for constant gravity, so a jump peaks at its height whatever the frame time.
    dy = verticalVelocity_ * dt + 0.5f * gravity * dt * dt;
    verticalVelocity_ = std::max(verticalVelocity_ + gravity * dt, -maxFallSpeed);
}

float CharacterController::turnAndSpeed(const CharacterCommand& command, float dt) {
    const float amount = std::min(1.0f, command.move.length());
    const float wanted = amount > 0 ? (command.run ? runSpeed : walkSpeed) * amount : 0.0f;
    speed_ = math::moveTowards(speed_, wanted, acceleration * dt);
    if (amount > 0) {
        GameObject* cam = mainCamera.get();
        const float cameraYaw = cam ? yawOf(cam->transform().forward()) : 0.0f;
        moveYaw_ = std::atan2(command.move.x, command.move.y) * kRad2Deg + cameraYaw;
    }
    // Towards the last direction of movement, every frame; applied while moving and the gate allows it.
    const float current = transform().eulerAngles().y;
    const float goal = current + math::deltaAngle(current, moveYaw_);
    const float turned = math::smoothDamp(current, goal, turnVelocity_, rotationSmoothTime, dt);
    if (amount > 0 && appliesTurn()) transform().setRotation(Quat::euler(0, turned, 0));
    return speed_;
}

bool CharacterController::walkable(Vec3 normal) const { return normal.y >= std::cos(slopeLimit * kDeg2Rad) - 1e-4f; }

bool CharacterController::cast(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) const {
    const Shape s = shape();
    return world().capsuleCast(position + s.bottom, position + s.top, s.radius, direction, hit, distance,
                               collisionMask, TriggerQuery::Ignore, body());
}

// Moves along `motion`, stopping a skin width short of what it meets and going on along the surface.
void CharacterController::slide(Vec3& position, Vec3 motion, bool steepIsWall) const {
    const Vec3 original = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = motion.length();
        if (length < kTiny) return;
        const Vec3 dir = motion / length;
        RaycastHit hit;
        if (!cast(position, dir, length + skinWidth, hit)) {
            position += motion;
            return;
        }
        const float travel = std::max(0.0f, hit.distance - skinWidth);
        position += dir * std::min(travel, length);
        motion = dir * (length - std::min(travel, length));
        Vec3 n = hit.normal;
        if (steepIsWall && !walkable(n)) {
            n.y = 0;
            n = n.normalized();
            if (n.sqrLength() == 0) return;
        }
        motion -= n * dot(motion, n);
        // Never turn back against the asked direction (a corner between two walls).
        if (dot(motion, original) <= 0) return;
    }
}

// Lowers the capsule by up to `distance` onto what is below. With `mustLand`, only walkable ground counts and
// the capsule stays where it is without it. Returns whether it stands on walkable ground.
bool CharacterController::dropOnto(Vec3& position, float distance, bool mustLand) {
    RaycastHit hit;
    if (!cast(position, -Vec3::up(), distance + skinWidth, hit)) {
        if (!mustLand) position.y -= distance;
        return false;
    }
    if (!walkable(hit.normal) && !edgeIsGround(position, hit)) {
        if (!mustLand) slide(position, -Vec3::up() * distance, false);
        return false;
    }
    position.y -= std::max(0.0f, std::min(distance, hit.distance - skinWidth));
    return true;
}

// The capsule's round bottom meets the edge of a step with a steep normal. What counts is the surface just past
// the edge: a short ray straight down there finds the step's top (walkable) or a slope's face (not).
bool CharacterController::edgeIsGround(Vec3 position, const RaycastHit& edge) const {
    Vec3 out = edge.point - position;
    out.y = 0;
    out = out.normalized();
    const Vec3 from = edge.point + out * 0.01f + Vec3::up() * 0.05f;
    RaycastHit below;
    return world().raycast(from, -Vec3::up(), below, 0.1f, collisionMask, TriggerQuery::Ignore, body()) &&
           walkable(below.normal);
}

void CharacterController::move(Vec3& position, Vec3 horizontal, float dy) {
    const bool wasGrounded = grounded_;
    const float snap = wasGrounded && dy <= 0 ? stepHeight : 0.0f;
    if (wasGrounded && stepHeight > 0 && horizontal.sqrLength() > kTiny * kTiny) {
        // Lift by the step height, slide, and come back down: accepted only on walkable ground.
        Vec3 trial = position;
        RaycastHit hit;
        const float lift = cast(trial, Vec3::up(), stepHeight + skinWidth, hit)
                               ? std::max(0.0f, hit.distance - skinWidth)
                               : stepHeight;
        trial.y += lift;
        slide(trial, horizontal, true);
        if (dropOnto(trial, lift + snap - dy, true)) {
            position = trial;
            grounded_ = true;
            verticalVelocity_ = 0;
            return;
        }
    }
    slide(position, horizontal, true);
    if (dy > 0) {
        RaycastHit hit;
        if (cast(position, Vec3::up(), dy + skinWidth, hit)) {
            position.y += std::max(0.0f, hit.distance - skinWidth);
            verticalVelocity_ = 0;
        } else {
            position.y += dy;
        }
        grounded_ = false;
        return;
    }
    Vec3 landed = position;
    if (dropOnto(landed, snap - dy, true)) {
        position = landed;
        grounded_ = true;
        verticalVelocity_ = 0;
        return;
    }
    // Nothing walkable within reach: fall by this frame's drop only (not by the snap).
    dropOnto(position, -dy, false);
    grounded_ = false;
}

void CharacterController::look(Vec2 degrees) {
    GameObject* target = cameraTarget.get();
    if (!target) return;
    if (!lookReady_) {
        const Vec3 e = target->transform().eulerAngles();
        yaw_ = e.y;
        pitch_ = math::deltaAngle(0, e.x);
        lookReady_ = true;
    }
    yaw_ = math::repeatDegrees(yaw_ + degrees.x);
    pitch_ = math::clamp(pitch_ - degrees.y, minPitch, maxPitch);
    target->transform().setRotation(Quat::euler(pitch_, yaw_, 0));
}

void CharacterController::feedAnimator() {
    Animator* a = animator_.get();
    if (!a) return;
    if (!speedParameter.empty()) a->setFloat(speedParameter, speed_);
    if (!groundedParameter.empty()) a->setBool(groundedParameter, grounded_);
}

}  // namespace engine
