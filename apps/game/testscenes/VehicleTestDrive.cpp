/*
 * Drives the truck through a fixed sequence of phases by writing to its input, one step per
 * fixedUpdate. Each step first updates the phase's measurements and the lamps and sounds seen so
 * far, then stepPhase sets the controls and decides whether the phase is over. A change of phase
 * goes through next(), which prints the figures before clearing them, so a phase must make its
 * checks first. Failed checks pile up without stopping the drive, and the list decides the exit
 * code when Done is reached.
 */
#include "apps/game/testscenes/VehicleTestDrive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/LightsManager.h"

using namespace engine;

namespace {

// Indexed by the integer value of Phase, so the order must follow the enum: Phase::Tow is 4 and
// prints "tow".
const char* const kPhaseNames[] = {"start", "drive", "reverse", "hitch", "tow", "unhitch", "park"};

// Compared with the truck's world z, while the check at the end of the phase uses the distance
// from where the phase began, with 5 m of slack.
constexpr float kDriveTo = 70;    // metres along +Z: past the bump and the ramp
constexpr float kTowTo = 185;     // on the plateau at the top of the slope
constexpr float kHitchNear = 0.3f;
constexpr float kBriefLoss = 0.2f;  // seconds a wheel may be off the ground and still count as keeping contact  // metres between the points at which the truck stops reversing

float horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Keeps a speed (m/s) with the throttle and, above it, the brake.
void cruise(VehicleController& v, float speed, float throttle) {
    // Between the two limits the truck coasts. With a speed of 6 the throttle closes above 6 m/s
    // and half brake comes in above 7.8, so the pedals do not fight each other around the target.
    bool fast = v.speed() > speed;
    v.input().setThrottle(fast ? 0.0f : throttle);
    v.input().setBrake(v.speed() > speed * 1.3f ? 0.5f : 0.0f);
}

// The brake stays on until a phase sets it back to 0: after reversing it holds the truck through
// Hitch, and after the tow through Unhitch.
void stopOn(VehicleController& v) {
    v.input().setThrottle(0);
    v.input().setBrake(1);
}

}  // namespace

// Failure is the starting point, so a run that ends before the verdict is not taken for a pass.
void VehicleTestDrive::start() { engine().setExitCode(1); }

// The flags latch: one step is enough to set them and nothing clears them. This runs before
// stepPhase, so it sees the result of inputs set in earlier steps.
void VehicleTestDrive::watch(VehicleController& t, VehicleController& r) {
    auto playing = [](const VehicleSoundComponent& c) { return c.source() && c.source()->isPlaying(); };
    if (const auto* lamps = t.getComponent<LightsManager>()) {
        seen_.lowBeam |= lamps->lit(LightGroup::LowBeam);
        seen_.tail |= lamps->lit(LightGroup::Tail);
        seen_.brake |= lamps->lit(LightGroup::Brake);
        seen_.reverse |= lamps->lit(LightGroup::Reverse);
        // Sampled while the left blinker is asked for. A lamp that stays lit sets blinkOn alone,
        // so blinking needs both a lit and a dark step.
        if (t.input().leftBlinker) (lamps->lit(LightGroup::LeftBlinkers) ? seen_.blinkOn : seen_.blinkOff) = true;
    }
    if (const auto* lamps = r.getComponent<LightsManager>()) {
        // Both sides must be lit in the same step, which tells hazards from a single blinker.
        seen_.trailerBlink |= lamps->lit(LightGroup::LeftBlinkers) && lamps->lit(LightGroup::RightBlinkers);
        seen_.trailerBrake |= lamps->lit(LightGroup::Brake);
    }
    seen_.horn |= playing(t.sound().horn);
    seen_.beep |= playing(t.sound().reverseBeep);
}

void VehicleTestDrive::handOver(VehicleController& t) {
    const Seen& s = seen_;
    check(s.lowBeam && s.tail, "the low beam and tail lamps never lit");
    check(s.blinkOn && s.blinkOff, "the left blinker did not blink");
    check(s.brake && s.trailerBrake, "the brake lamps of truck and trailer never lit");
    check(s.reverse, "the reverse lamps never lit");
    check(s.trailerBlink, "the trailer's hazards never lit");
    check(s.horn, "the horn was not heard");
    check(s.beep, "no beep while reversing");
    // The hazards have been on since the end of Hitch.
    t.input().hazardLights = false;
    t.input().setAutoSetup(true);
}

float VehicleTestDrive::hitchGap(bool flat) const {
    VehicleController* t = truck.get();
    VehicleController* r = trailer.get();
    if (!t || !r || !t->modules().hitch || !r->modules().trailer) return 1e9f;
    Vec3 a = t->modules().hitch->attachmentPoint->transform().position();
    Vec3 b = r->modules().trailer->attachmentPoint->transform().position();
    return flat ? horizontal(a, b) : distance(a, b);
}

// Down, the legs are wound out to just touch the ground under them, as a driver cranks them.
void VehicleTestDrive::setLegs(bool down) {
    for (auto& leg : landingLegs) {
        WheelController* w = leg.get();
        if (!w) continue;
        w->setEnabled(down);
        Rigidbody* body = w->attachedBody();
        RaycastHit hit;
        // The ray starts 2 m above the wheel and is 6 m long, so it finds ground down to 4 m
        // below. The trailer's own body is left out, or the ray could stop on it. With no hit the
        // leg is enabled at the height it had.
        if (!down || !body || !scene().system<PhysicsWorld>().raycast(w->transform().position() + Vec3{0, 2, 0},
                                                                         {0, -1, 0}, hit, 6, kAllLayers,
                                                                         TriggerQuery::Ignore, body))
            continue;
        // For a wheel of radius 0.25 over ground at y = 1 the centre goes to 1.23. Only the height
        // changes; x and z stay.
        Vec3 centre = hit.point + Vec3{0, w->radius() - 0.02f, 0};  // 2 cm into the spring
        Transform& lt = w->transform();
        lt.setPosition({lt.position().x, centre.y, lt.position().z});
    }
}

// A failure is recorded and the drive carries on, so one run can report several.
void VehicleTestDrive::check(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(std::string(kPhaseNames[int(phase_)]) + ": " + what);
}

void VehicleTestDrive::next(Phase phase) {
    VehicleController* t = truck.get();
    VehicleController* r = trailer.get();
    bool hitched = t && t->modules().hitch && t->modules().hitch->isAttached();
    std::printf("phase %-8s %6.1f m, top %5.1f km/h, every wheel kept contact: %s (truck %d/%d, trailer %d/%d on the "
                "ground now), hitch: %s\n",
                kPhaseNames[int(phase_)], distance_, topSpeed_ * 3.6f, contact_ ? "yes" : "no",
                t ? t->groundDetection().groundedWheels() : 0, t ? t->groundDetection().wheelCount() : 0,
                r ? r->groundDetection().groundedWheels() : 0, r ? r->groundDetection().wheelCount() : 0,
                hitched ? "linked" : "free");
    std::fflush(stdout);
    phase_ = phase;
    // fixedUpdate counts before it calls stepPhase, so a phase sees steps_ as 1 on its first step.
    // airborneSteps_ is left alone: a wheel in the air at the change keeps its count into the new
    // phase.
    phaseTime_ = 0;
    steps_ = 0;
    distance_ = topSpeed_ = 0;
    contact_ = true;
    if (t) phaseStart_ = t->transform().position();
    // With either vehicle gone there is nothing to hand over, and the exit code keeps the 1 set in
    // start().
    if (phase != Phase::Done || !t || !r) return;
    handOver(*t);
    if (failures_.empty()) {
        std::printf("vehicle test drive: passed\n");
        engine().setExitCode(0);
    } else {
        std::printf("vehicle test drive: failed (");
        for (size_t i = 0; i < failures_.size(); ++i) std::printf("%s%s", i ? "; " : "", failures_[i].c_str());
        std::printf(")\n");
    }
    std::fflush(stdout);
}

void VehicleTestDrive::fixedUpdate() {
    VehicleController* t = truck.get();
    VehicleController* r = trailer.get();
    if (phase_ == Phase::Done) return;
    if (!t || !r) {
        failures_.push_back("the truck or the trailer is gone");
        return next(Phase::Done);
    }
    float dt = engine().time().fixedDeltaTime;
    phaseTime_ += dt;
    ++steps_;
    // The farthest straight-line distance from the phase's start, not the length of the path;
    // rolling back does not lower it.
    distance_ = std::max(distance_, distance(t->transform().position(), phaseStart_));
    topSpeed_ = std::max(topSpeed_, t->speed());
    bool linked = t->modules().hitch->isAttached();
    // Both stand settled after their first second (the scene drops them a little onto the ground).
    bool settling = engine().time().time < 1.0;
    // A wheel may leave the ground for a moment over the bump's crest; off for longer, contact is lost.
    bool down = settling || (t->groundDetection().allGrounded() && r->groundDetection().allGrounded());
    // One wheel off on either vehicle counts, and a single step with all of them down clears the
    // count. At a step of 0.02 s, 9 steps (0.18 s) are forgiven and 11 (0.22 s) are not. Once
    // lost, contact_ stays false until next().
    airborneSteps_ = down ? 0 : airborneSteps_ + 1;
    contact_ = contact_ && airborneSteps_ * dt <= kBriefLoss;
    if (linked) worstGap_ = std::max(worstGap_, hitchGap(false));
    watch(*t, *r);
    stepPhase(*t, *r);
}

void VehicleTestDrive::stepPhase(VehicleController& t, VehicleController& r) {
    Transmission& gearbox = t.transmission();
    float z = t.transform().position().z;
    switch (phase_) {
        case Phase::Start:
            if (steps_ == 1) t.input().startStop = t.input().lowBeam = true;
            // The two seconds also outlast the settling time, so the truck does not set off while
            // still dropping onto its wheels.
            if (t.engineRunning() && phaseTime_ > 2) {
                // Reverse is later reached with shiftDown, so the gearbox must take it from the
                // shift input.
                gearbox.setReverseChange(ReverseChange::OnShiftInput);
                t.input().shiftUp = true;  // N to 1
                next(Phase::Drive);
            } else if (phaseTime_ > 10) {
                check(false, "the engine did not start");
                next(Phase::Drive);
            }
            return;
        case Phase::Drive:
            t.input().horn = phaseTime_ < 1;
            t.input().leftBlinker = phaseTime_ > 1 && phaseTime_ < 4;
            if (z < kDriveTo) return cruise(t, 6, 0.8f);
            stopOn(t);
            if (t.speed() > 0.05f) return;
            check(distance_ > kDriveTo - 5, "the truck did not get past the ramp");
            // 15 km/h is about 4.2 m/s, well under the 6 m/s the phase cruises at.
            check(topSpeed_ > 15 / 3.6f, "too slow");
            check(contact_, "a wheel lost the ground");
            t.input().setBrake(0);
            return next(Phase::Reverse);
        case Phase::Reverse:
            if (!gearbox.inReverse()) {
                t.input().shiftDown = true;  // the player's shift, one gear a step, down to R
                return;
            }
            // Backs at 5 m/s until 8 m remain, then creeps at 1 m/s so it can stop within the
            // hitch's range. After 60 s it stops wherever it is, and the range check below
            // decides.
            if (hitchGap(true) > kHitchNear && phaseTime_ < 60) return cruise(t, hitchGap(true) > 8 ? 5.0f : 1.0f, 0.6f);
            stopOn(t);
            if (t.speed() > 0.02f) return;
            check(gearbox.inReverse(), "not in reverse");
            check(hitchGap(true) <= t.modules().hitch->range, "the hitch did not reach the trailer");
            check(contact_, "a wheel lost the ground");
            // The same input links and unlinks; Unhitch sets it again.
            t.input().trailerAttachDetach = true;
            return next(Phase::Hitch);
        case Phase::Hitch:
            // The legs go up only once the link holds, or nothing would carry the trailer's nose.
            if (steps_ == 2 && t.modules().hitch->isAttached()) setLegs(false);  // the fifth wheel takes the nose
            if (phaseTime_ < 0.5f) return;
            check(t.modules().hitch->isAttached() && t.modules().hitch->attachedTrailer() == &r, "not linked");
            t.input().setBrake(0);
            t.input().hazardLights = true;
            // Selects first gear directly, one above neutral, instead of shifting up from R step
            // by step.
            gearbox.setGear(gearbox.neutralIndex() + 1);
            // Cleared here so that the gap while the two were being pulled together does not count
            // against the tow.
            worstGap_ = 0;
            return next(Phase::Tow);
        case Phase::Tow:
            if (z < kTowTo) return cruise(t, 8, 1.0f);
            stopOn(t);
            if (t.speed() > 0.02f) return;
            check(distance_ > kTowTo - 10, "the tow fell short");
            check(worstGap_ < 0.15f, "the trailer's point left the hitch (" + std::to_string(worstGap_) + " m)");
            check(contact_, "a wheel lost the ground");
            // The legs go down while the hitch still carries the nose, so the trailer does not
            // drop when it is released.
            setLegs(true);
            return next(Phase::Unhitch);
        case Phase::Unhitch:
            if (phaseTime_ < 1.0f) return;  // the legs take the trailer's nose
            // asked_ limits this to one request, since a second could link the trailer again. It
            // goes out at 1 s and the result is checked at 1.5 s.
            if (!asked_) t.input().trailerAttachDetach = asked_ = true;
            if (phaseTime_ < 1.5f) return;
            check(!t.modules().hitch->isAttached() && !r.modules().trailer->isAttached(), "still linked");
            t.input().setBrake(0);
            // The handbrake takes over in the step that releases the brake, and the positions are
            // noted at once, so any roll from here on counts towards the 5 cm allowed in Park.
            t.input().setHandbrake(1);
            truckParked_ = t.transform().position();
            trailerParked_ = r.transform().position();
            return next(Phase::Park);
        case Phase::Park:
            if (phaseTime_ < 10) return;
            check(distance(t.transform().position(), truckParked_) < 0.05f, "the truck moved on its handbrake");
            check(distance(r.transform().position(), trailerParked_) < 0.05f, "the trailer moved on its legs");
            check(contact_, "a wheel lost the ground");
            return next(Phase::Done);
        case Phase::Done:
            return;
    }
}
