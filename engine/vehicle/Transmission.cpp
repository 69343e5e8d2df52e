/*
 * Keeps the current gear as an index into one list of signed ratios, and changes it by request or
 * by engine speed. The gear requests and stepAutomatic all go through setGear, which holds the
 * index in range and restarts the time since the last shift. stepAutomatic counts on that time to
 * space its changes in the forward gears, so it has to run each fixed step.
 */
#include "engine/vehicle/Transmission.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {
constexpr float kStandstill = 0.5f;  // m/s below which the automatic may change direction
constexpr float kBrakeHoldForReverse = 0.3f;  // seconds of braking at a standstill before reverse
}  // namespace

// The signs are forced, so settings may give reverse ratios either way: reverse {5} and forward
// {3, 1} become -5, 0, 3, 1, with neutral at index 1, where the box starts.
void Transmission::configure(const VehicleGearboxSettings& s) {
    ratios_.clear();
    for (float r : s.reverseRatios) ratios_.push_back(-std::fabs(r));
    reverseCount_ = int(s.reverseRatios.size());
    ratios_.push_back(0);
    for (float r : s.forwardRatios) ratios_.push_back(std::fabs(r));
    finalDrive_ = std::max(0.01f, s.finalDrive);
    efficiency_ = math::clamp01(s.efficiency);
    upRpm_ = s.upshiftRpm;
    // Keeps the two thresholds apart, so that the drop in engine speed after an upshift is less
    // likely to call for a downshift: 2000 up and 1900 down become 2000 and 1600.
    downRpm_ = std::min(s.downshiftRpm, s.upshiftRpm * 0.8f);
    pause_ = std::max(0.0f, s.shiftPause);
    mode_ = s.automatic ? ShiftMode::Automatic : ShiftMode::Manual;
    gear_ = reverseCount_;
}

// Reverse gears count away from neutral: with two of them, indices 0 to 3 read "R2", "R1", "N",
// "1".
std::string Transmission::gearName(int index) const {
    if (index < 0 || index >= gearCount()) return "";
    if (index < reverseCount_) return reverseCount_ == 1 ? "R" : "R" + std::to_string(reverseCount_ - index);
    if (index == reverseCount_) return "N";
    return std::to_string(index - reverseCount_);
}

float Transmission::totalRatio() const { return ratios_.empty() ? 0 : ratios_[size_t(gear_)] * finalDrive_; }

void Transmission::setGear(int index) {
    index = math::clamp(index, 0, gearCount() - 1);
    if (index == gear_) return;
    gear_ = index;
    sinceShift_ = 0;
}

void Transmission::shiftUp() { setGear(gear_ + 1); }

void Transmission::shiftDown() { setGear(gear_ - 1); }

void Transmission::stepAutomatic(float dt, float engineRpm, float speed, float throttle, float brake) {
    sinceShift_ += dt;
    if (mode_ != ShiftMode::Automatic) return;
    bool still = std::fabs(speed) < kStandstill;
    // Any step that fails the test starts the count again, so the hold must be unbroken.
    standstillBrake_ = still && brake > 0.1f && throttle < 0.05f ? standstillBrake_ + dt : 0;
    if (reverseChange_ == ReverseChange::ByItself && still) {
        if (inNeutral() && throttle > 0.1f) return setGear(reverseCount_ + 1);
        if (standstillBrake_ >= kBrakeHoldForReverse) {
            standstillBrake_ = -1e9f;  // once per hold: the brake must be let go before the next change
            // From a forward gear or neutral this picks the reverse gear next to neutral; from
            // reverse it picks first.
            return setGear(inReverse() ? reverseCount_ + 1 : reverseCount_ - 1);
        }
    }
    if (!inForward() || sinceShift_ < pause_) return;
    if (engineRpm > upRpm_ && gear_ < gearCount() - 1 && throttle > 0.05f) return setGear(gear_ + 1);
    if (engineRpm < downRpm_ && gear_ > reverseCount_ + 1) setGear(gear_ - 1);
}

}  // namespace engine
