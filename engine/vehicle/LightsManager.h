#pragma once
// The lamps of one vehicle, made by the set-up on the vehicle's object. Rigging adds light-source records to six
// groups; each frame every record is lit when any group holding it is lit, which enables its light component
// (an unlit record disables it; a record whose light is gone is skipped).
//
// Groups light from the vehicle's controller: the low beam and the blinkers from the input handler's switches
// (hazards light both blinker groups), the tail lamps with the low beam, the brake lamps while the controller
// applies a brake (the player's or one set by code), the reverse lamps in a reverse gear. Blinkers are lit for
// the first half of each period, starting when a blinker is switched on.
//
// A trailer linked to a towing vehicle takes that vehicle's switches, blink phase, applied brake and gear every
// frame.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Light;
class VehicleController;

enum class LightGroup { LeftBlinkers, RightBlinkers, Brake, Tail, Reverse, LowBeam };
constexpr int kLightGroupCount = 6;

struct LightSource {
    Ref<Light> light;
};
using LightSourcePtr = std::shared_ptr<LightSource>;

class LightsManager : public Component {
public:
    // Bits of the lights state.
    static constexpr int kLowBeamBit = 1;
    static constexpr int kLeftBlinkerBit = 2;
    static constexpr int kRightBlinkerBit = 4;
    static constexpr int kHazardBit = 8;

    LightsManager() = default;
    // A copy gets records of its own, shared between its groups as the original's are.
    LightsManager(const LightsManager& other);

    float blinkFrequency = 1.5f;  // blinks a second

    // A null record is refused; a record already in the group is not added twice.
    void add(LightGroup group, LightSourcePtr record);
    bool holds(LightGroup group, const Light* light) const;
    const std::vector<LightSourcePtr>& records(LightGroup group) const { return groups_[index(group)]; }

    // The input handler's switches as bits; 0 without a controller.
    int state() const;
    // Sets the input handler's switches from the bits (other bits are ignored).
    void setState(int state);

    // Whether the group was lit at the last update.
    bool lit(LightGroup group) const { return lit_[index(group)]; }
    // Seconds since a blinker was switched on; 0 while none is.
    float blinkTime() const { return blinkTime_; }

    void update() override;

private:
    static size_t index(LightGroup g) { return size_t(g); }
    VehicleController* controller() const;
    VehicleController* towingVehicle() const;
    void decide(VehicleController& self);
    // Moves the blink phase on; whether blinkers are in their lit half.
    bool blink(const LightsManager* lead, bool on);
    void apply() const;

    std::array<std::vector<LightSourcePtr>, kLightGroupCount> groups_;
    std::array<bool, kLightGroupCount> lit_{};
    float blinkTime_ = 0;
    double blinkStart_ = 0;  // game time, seconds
    bool blinking_ = false;
    mutable Ref<VehicleController> controller_;
};

}  // namespace engine
