#include "engine/vehicle/WheelController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleValue.h"

namespace engine {

namespace {

// Stiffness cap, as a multiple of (the wheel's share of the effective mass) / dt^2: keeps every spring mode
// of the body under about 1.1 rad per step, where the step's integration stays stable even at the damper's cap.
constexpr float kSpringCap = 1.2f;
// Fraction of the bump stop's overlap corrected per step.
constexpr float kBumpCorrection = 0.3f;
// Thickness of the bump stop's rubber (m).
constexpr float kBumpRubber = 0.01f;
// Fastest the bump stop pushes a sunk wheel back out (m/s).
constexpr float kBumpLift = 0.3f;
// Fraction of a held wheel's drift from its anchor corrected per step.
constexpr float kHoldCorrection = 0.2f;
// Below this contact speed (m/s) a braked wheel holds its place.
constexpr float kHoldSpeed = 0.3f;
// Mass of a wheel for the inertia of its spin in the air (kilograms).
constexpr float kWheelMass = 80.0f;
// How many steps the list of wheels sharing the body is kept before it is counted again.
constexpr int kSiblingRefresh = 50;

bool finite(float v, const char* what) { return acceptVehicleValue(v, "WheelController", what); }

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// Most wheels neither steer nor lean: no trigonometry for them.
Quat turnAbout(float degrees, Vec3 axis) { return degrees == 0 ? Quat::identity() : Quat::angleAxis(degrees, axis); }

// Lateral grip as a fraction of the load at a slip angle (radians): rises steeply, peaks, falls a little.
float lateralCurve(float slipAngle) { return std::sin(1.4f * std::atan(8.0f * std::fabs(slipAngle))); }

}  // namespace

struct WheelController::Frame {
    Vec3 up, forward, right, down;  // forward and right turned by the steer angle; down tilted by the camber
    Vec3 mount;                     // wheel centre at full extension
    PhysicsWorld* world;            // for this step only
    Vec3 gravity;
    float dt;
};

// A wheel object handed before (the set-up, or the original of a copy) keeps its rest pose: the object itself may
// already be turned by the simulated wheel.
void WheelController::awake() {
    if (GameObject* w = wheelObject.get(); w && !restKnown_) setWheelObject(w);
}

void WheelController::setSpringMaxForce(float n) {
    if (finite(n, "spring force")) springMaxForce_ = std::max(0.0f, n);
}
void WheelController::setSpringMaxLength(float m) {
    if (finite(m, "spring length")) springMaxLength_ = std::max(0.0f, m);
}
void WheelController::setDamper(float d) {
    if (finite(d, "damper")) damper_ = std::max(0.0f, d);
}
void WheelController::setCamber(float deg) {
    if (finite(deg, "camber")) camber_ = math::clamp(deg, -45.0f, 45.0f);
}
void WheelController::setRadius(float m) {
    if (finite(m, "radius")) radius_ = std::max(0.01f, m);
}
void WheelController::setFriction(float c) {
    if (finite(c, "friction")) friction_ = std::max(0.0f, c);
}
void WheelController::setRollingResistance(float f) {
    if (finite(f, "rolling resistance")) rollingResistance_ = std::max(0.0f, f);
}
void WheelController::setAntiRoll(float k) {
    if (finite(k, "anti-roll")) antiRoll_ = std::max(0.0f, k);
}

float WheelController::rpm() const { return spinRate_ * 60.0f / (2 * kPi); }

bool WheelController::isSlipping() const {
    return grounded_ && (std::fabs(forwardSlip_) > 0.2f || std::fabs(sidewaysSlip_) > 0.25f);
}

// A positive turn about the forward axis takes the top to the left: the top of a right wheel goes out with a
// negative one.
float WheelController::camberTurn() const { return -camber_ * side(); }

// The controller's position in the body's frame; its local position when it hangs right below the body.
Vec3 WheelController::positionOnBody(const Rigidbody& body) const {
    GameObject& g = gameObject();
    if (g.parent() == &body.gameObject()) return g.transform().localPosition();
    return body.transform().inverseTransformPoint(transform().position());
}

Rigidbody* WheelController::attachedBody() const {
    return gameObject().getComponentInParent<Rigidbody>(true);
}

float WheelController::side() const {
    Rigidbody* body = seenBody_ ? seenBody_.get() : attachedBody();
    if (!body) return 1;
    return positionOnBody(*body).x < 0 ? -1.0f : 1.0f;
}

void WheelController::setWheelObject(GameObject* wheel) {
    wheelObject = wheel;
    Rigidbody* body = attachedBody();
    if (!wheel || !body) return;
    restKnown_ = true;
    Transform& bt = body->transform();
    wheelRestPosition_ = bt.inverseTransformPoint(wheel->transform().position());
    wheelRestRotation_ = bt.rotation().inverse() * wheel->transform().rotation();
    restLocalPosition_ = positionOnBody(*body);
}

WheelController::Frame WheelController::frame(Rigidbody& body) const {
    Frame f;
    Quat q = body.rotation();
    f.up = q * Vec3::up();
    Quat steer = turnAbout(steerAngle, f.up);
    f.forward = steer * (q * Vec3::forward());
    f.right = steer * (q * Vec3::right());
    f.down = turnAbout(camberTurn(), f.forward) * -f.up;
    f.mount = transform().position();
    f.world = &scene().system<PhysicsWorld>();
    f.gravity = f.world->gravity();
    f.dt = engine().time().fixedDeltaTime;
    return f;
}

// The tyre's lowest point is searched from one radius above the top of the travel down to full extension.
bool WheelController::cast(Rigidbody& body, const Frame& f, RaycastHit& hit, float& rawCompression) {
    PhysicsWorld& world = *f.world;
    float travel = springMaxLength_, r = radius_;
    Vec3 top = f.mount - f.down * travel;
    bool found;
    float fromTop;
    if (sphereCast) {
        Vec3 origin = top - f.down * r;
        found = world.sphereCast(origin, r, f.down, hit, travel + r, groundMask, TriggerQuery::Ignore, &body);
        fromTop = hit.distance - r;
    } else {
        Vec3 origin = top - f.down * r;
        found = world.raycast(origin, f.down, hit, travel + 2 * r, groundMask, TriggerQuery::Ignore, &body);
        fromTop = hit.distance - 2 * r;
    }
    rawCompression = travel - fromTop;
    return found && rawCompression >= 0;
}

void WheelController::forget() {
    compression_ = load_ = spinRate_ = forwardSlip_ = sidewaysSlip_ = 0;
    grounded_ = onBumpStop_ = holding_ = false;
}

void WheelController::refreshSiblings(Rigidbody& body) {
    int n = 0;
    for (WheelController* w : body.gameObject().getComponentsInChildren<WheelController>())
        if (w->attachedBody() == &body) ++n;
    wheelsOnBody_ = std::max(1, n);
    refreshIn_ = kSiblingRefresh;
}

void WheelController::fixedUpdate() {
    // The body is looked up again now and then (bodies come and go rarely; the look-up walks components).
    Rigidbody* body = seenBody_.get();
    if (!body || --refreshIn_ <= 0 || !body->isActiveAndEnabled()) body = attachedBody();
    if (!body) return;
    float dt = engine().time().fixedDeltaTime;
    if (seenBody_.get() != body || body->poseResetCount() != seenResets_) {
        // A new body, a teleport or a kinematic switch: nothing of the last motion carries over.
        seenBody_ = body;
        seenResets_ = body->poseResetCount();
        forget();
        refreshIn_ = 0;
    }
    if (refreshIn_ <= 0) refreshSiblings(*body);
    priorCompression_ = compression_;
    priorGrounded_ = grounded_;
    updatedAt_ = engine().time().fixedTime;
    Frame f = frame(*body);
    RaycastHit hit;
    float raw = 0;
    if (!cast(*body, f, hit, raw)) return airborne(dt);
    if (body->isKinematic()) {
        // Moved by hand (the tow): the wheel shows its contact but pushes nothing and keeps no spin.
        forget();
        grounded_ = true;
        compression_ = std::min(raw, springMaxLength_);
        contactPoint_ = hit.point;
        contactNormal_ = hit.normal;
        return;
    }
    grounded(*body, f, hit, raw, dt);
}

void WheelController::airborne(float dt) {
    grounded_ = onBumpStop_ = holding_ = false;
    compression_ = load_ = forwardSlip_ = sidewaysSlip_ = 0;
    ground_.reset();
    float inertia = 0.5f * kWheelMass * radius_ * radius_;
    spinRate_ += motorTorque / inertia * dt;
    float stop = brakeTorque / inertia * dt;
    spinRate_ = std::fabs(spinRate_) <= stop ? 0 : spinRate_ - sign(spinRate_) * stop;
    spinAngle_ = math::repeatDegrees(spinAngle_ + spinRate_ * kRad2Deg * dt);
}

void WheelController::grounded(Rigidbody& body, const Frame& f, const RaycastHit& hit, float raw, float dt) {
    grounded_ = true;
    contactPoint_ = hit.point;
    contactNormal_ = hit.normal;
    ground_ = hit.collider;
    Vec3 n = hit.normal;
    load_ = supportForce(body, f, hit.point, n, raw, dt);
    body.addForceAtPosition(n * load_, hit.point);
    body.addForceAtPosition(gripForce(body, f, hit.point, n, dt), hit.point);
}

// Spring, damper, anti-roll and bump stop along the ground normal; never pulls the tyre down.
float WheelController::supportForce(Rigidbody& body, const Frame& f, Vec3 p, Vec3 n, float raw, float dt) {
    float travel = std::max(springMaxLength_, 1e-3f);
    compression_ = std::min(raw, springMaxLength_);
    // The stop's rubber starts a little before full travel, so a wheel resting on it stays on it.
    float stopAt = springMaxLength_ - std::min(kBumpRubber, 0.5f * springMaxLength_);
    float over = std::max(0.0f, raw - stopAt);
    onBumpStop_ = over > 0;
    float share = body.effectiveMass(p, n) / float(wheelsOnBody_);
    float vn = dot(body.pointVelocity(p), n);  // negative while closing
    float stiffness = std::min(springMaxForce_ / travel, kSpringCap * share / (dt * dt));
    float spring = stiffness * compression_;
    float stopNow = share * std::fabs(vn) / dt;
    float damping = math::clamp(-damper_ * vn, -stopNow, stopNow);
    float bump = 0;
    if (over > 0) {
        // Inelastic: stops the closing motion, carries the wheel's part of the weight the spring cannot, and
        // lifts the overlap out over a few steps, never faster than kBumpLift.
        float weight = body.mass() * std::fabs(dot(f.gravity, n)) / float(wheelsOnBody_);
        float lift = std::min(kBumpCorrection * over / dt, kBumpLift);
        bump = share * std::max(0.0f, lift - vn) / dt + std::max(0.0f, weight - spring);
    }
    float roll = 0;
    if (WheelController* other = antiRollPartner.get()) {
        // Both wheels of a pair read each other's compression of the step before, whichever runs first.
        bool fresh = other->updatedAt_ == engine().time().fixedTime;
        bool down = fresh ? other->priorGrounded_ : other->grounded_;
        float theirs = fresh ? other->priorCompression_ : other->compression_;
        if (down && grounded_) roll = math::clamp(antiRoll_ * (compression_ - theirs), -spring, spring);
    }
    return std::max(0.0f, spring + damping + bump + roll);
}

// Tyre forces in the ground plane: drive, brakes and rolling resistance along the wheel, slip-angle grip across
// it, a braked wheel holding its place at a standstill, all inside the friction circle.
Vec3 WheelController::gripForce(Rigidbody& body, const Frame& fr, Vec3 p, Vec3 n, float dt) {
    Vec3 fwd = (fr.forward - n * dot(fr.forward, n)).normalized();
    Vec3 right = cross(n, fwd);
    Vec3 v = body.pointVelocity(p);
    float vf = dot(v, fwd), vs = dot(v, right);
    float share = 1.0f / float(wheelsOnBody_);
    float mf = body.effectiveMass(p, fwd) * share, ms = body.effectiveMass(p, right) * share;
    float grip = friction_ * load_;
    float drive = motorTorque / radius_;
    float resist = brakeTorque / radius_ + rollingResistance_ * load_;
    float fx, fy;
    bool hold = brakeTorque > 0 && std::fabs(drive) < resist && std::fabs(vf) < kHoldSpeed && std::fabs(vs) < kHoldSpeed;
    if (hold) {
        if (!holding_) anchor_ = p;
        holding_ = true;
        Vec3 g = fr.gravity;
        Vec3 drift = p - anchor_;
        float weight = body.mass() * share;
        auto want = [&](Vec3 axis, float vel, float m) {
            return -m * (vel / dt + kHoldCorrection * dot(drift, axis) / (dt * dt)) - weight * dot(g, axis);
        };
        fx = math::clamp(want(fwd, vf, mf), -resist, resist);
        fy = want(right, vs, ms);
    } else {
        holding_ = false;
        fx = drive - sign(vf) * std::min(resist, mf * std::fabs(vf) / dt);
        float slipAngle = std::atan2(vs, std::max(std::fabs(vf), 1.0f));
        fy = -sign(vs) * std::min(ms * std::fabs(vs) / dt, grip * lateralCurve(slipAngle));
        sidewaysSlip_ = slipAngle;
    }
    float total = std::sqrt(fx * fx + fy * fy);
    float demandX = fx;
    if (total > grip) {
        float k = total > 0 ? grip / total : 0;
        fx *= k;
        fy *= k;
        holding_ = false;  // sliding: a later hold starts from where the tyre is then
    }
    if (hold) sidewaysSlip_ = 0;
    // Spin: rolling, spinning up when the drive beats the grip, locked when the brakes do.
    float excess = grip > 0 ? (std::fabs(demandX) - std::fabs(fx)) / grip : 0;
    forwardSlip_ = excess > 0.05f ? sign(demandX - vf) * excess : 0;
    spinRate_ = vf / radius_;
    if (forwardSlip_ != 0 && std::fabs(drive) > resist) spinRate_ += sign(drive) * excess * 10.0f;
    if (brakeTorque / radius_ > grip && std::fabs(vf) > 1.0f && drive == 0) spinRate_ = 0;
    spinAngle_ = math::repeatDegrees(spinAngle_ + spinRate_ * kRad2Deg * dt);
    return fwd * fx + right * fy;
}

void WheelController::lateUpdate() {
    GameObject* wheel = wheelObject.get();
    Rigidbody* body = seenBody_ ? seenBody_.get() : attachedBody();
    if (!wheel || !body) return;
    Transform& bt = body->transform();
    Vec3 shift = positionOnBody(*body) - restLocalPosition_;
    Vec3 local = wheelRestPosition_ + shift + Vec3::up() * compression_;
    Quat turn = turnAbout(steerAngle, Vec3::up()) * turnAbout(camberTurn(), Vec3::forward()) *
                turnAbout(spinAngle_, Vec3::right());
    Transform& wt = wheel->transform();
    if (wheel->parent() == &body->gameObject()) {
        // Right below the body (the usual model): its frame is the body's, no world round trip.
        wt.setLocalPosition(local);
        wt.setLocalRotation(turn * wheelRestRotation_);
        return;
    }
    wt.setPositionAndRotation(bt.transformPoint(local), bt.rotation() * turn * wheelRestRotation_);
}

}  // namespace engine
