#pragma once
// The gearbox. Gears are indexed reverse gears first, then neutral, then the forward gears: with one reverse
// gear, 0 is "R", 1 "N" and 2 the first gear "1". Writing a mode that is already set changes nothing (the HUD
// writes both every frame).
#include <string>
#include <vector>

#include "engine/vehicle/VehiclePreset.h"

namespace engine {

enum class ShiftMode { Manual, Automatic };
// Whether an automatic gearbox goes among drive, neutral and reverse by itself or only on the player's shift.
enum class ReverseChange { ByItself, OnShiftInput };

class Transmission {
public:
    void configure(const VehicleGearboxSettings& settings);

    int gearIndex() const { return gear_; }
    int gearCount() const { return int(ratios_.size()); }
    int neutralIndex() const { return reverseCount_; }
    std::string gearName() const { return gearName(gear_); }
    std::string gearName(int index) const;
    bool inReverse() const { return gear_ < reverseCount_; }
    bool inNeutral() const { return gear_ == reverseCount_; }
    bool inForward() const { return gear_ > reverseCount_; }
    // Signed ratio of the current gear with the final drive (negative in reverse, 0 in neutral).
    float totalRatio() const;
    float efficiency() const { return efficiency_; }

    void setGear(int index);
    void shiftUp();
    void shiftDown();

    ShiftMode shiftMode() const { return mode_; }
    void setShiftMode(ShiftMode mode) { mode_ = mode; }
    ReverseChange reverseChange() const { return reverseChange_; }
    void setReverseChange(ReverseChange change) { reverseChange_ = change; }

    // Automatic changes for one fixed step. `speed` is the forward speed (m/s, signed), `throttle` and `brake`
    // the effective inputs.
    void stepAutomatic(float dt, float engineRpm, float speed, float throttle, float brake);

private:
    std::vector<float> ratios_;  // per index; 0 at neutral
    int reverseCount_ = 1;
    int gear_ = 1;
    float finalDrive_ = 1, efficiency_ = 1;
    float upRpm_ = 2000, downRpm_ = 1100, pause_ = 0.5f;
    float sinceShift_ = 0, standstillBrake_ = 0;
    ShiftMode mode_ = ShiftMode::Automatic;
    ReverseChange reverseChange_ = ReverseChange::ByItself;
};

}  // namespace engine
