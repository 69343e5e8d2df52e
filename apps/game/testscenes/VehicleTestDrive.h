#pragma once
// The vehicle test scene's scripted drive, in game time at the fixed step: start the engine, drive over the bump and
// the ramp, back under the trailer, hitch it, tow it over the bump and up the slope, unhitch, park on the handbrake; on
// the way it switches the low beam on, sounds the horn, blinks left, reverses with the beep and tows with the hazards
// on. Each phase prints its distance, top speed, whether every wheel kept contact and the hitch state; the last line is
// the verdict (which also asks that every lamp group and those sounds were seen working). The engine's exit code is 1
// until the drive ends with every check held. Then the truck takes the scene's keyboard, gamepad and on-screen controls
// for a person to drive.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

class VehicleTestDrive : public engine::Component {
public:
    engine::Ref<engine::VehicleController> truck;
    engine::Ref<engine::VehicleController> trailer;
    // The trailer's landing legs: down while it stands alone, up while it is towed.
    std::vector<engine::Ref<engine::WheelController>> landingLegs;

    void start() override;
    void fixedUpdate() override;

    bool finished() const { return phase_ == Phase::Done; }
    bool passed() const { return finished() && failures_.empty(); }

private:
    enum class Phase { Start, Drive, Reverse, Hitch, Tow, Unhitch, Park, Done };
    void stepPhase(engine::VehicleController& t, engine::VehicleController& r);
    void next(Phase phase);
    void check(bool ok, const std::string& what);
    void setLegs(bool down);
    void watch(engine::VehicleController& t, engine::VehicleController& r);
    void handOver(engine::VehicleController& t);
    float hitchGap(bool horizontal) const;

    Phase phase_ = Phase::Start;
    float phaseTime_ = 0;
    int steps_ = 0;  // fixed steps into the phase
    bool asked_ = false;
    int airborneSteps_ = 0;
    engine::Vec3 phaseStart_;
    float distance_ = 0, topSpeed_ = 0;
    bool contact_ = true;
    float worstGap_ = 0;
    engine::Vec3 truckParked_, trailerParked_;
    std::vector<std::string> failures_;
    // What was seen lit or sounding at some step of the drive.
    struct Seen {
        bool lowBeam = false, tail = false, blinkOn = false, blinkOff = false, brake = false, reverse = false;
        bool trailerBlink = false, trailerBrake = false, horn = false, beep = false;
    } seen_;
};
