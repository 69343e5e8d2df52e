/*
 * Decides which lamp groups are lit from the controller's switches, brake and gear, then switches
 * the Light components to match. update runs decide, which fills lit_, before apply, which reads
 * it; without a controller neither runs. Under a towing vehicle, decide first copies the lead's
 * switches into this vehicle's own input, then reads brake and gear from the towing controller.
 */
#include "engine/vehicle/LightsManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

// controller_ is not copied, so the copy looks up the controller on its own object.
LightsManager::LightsManager(const LightsManager& o)
    : Component(o), blinkFrequency(o.blinkFrequency), lit_(o.lit_), blinkTime_(o.blinkTime_), blinkStart_(o.blinkStart_), blinking_(o.blinking_) {
    // Maps each original record to its one copy, so a record held by both Tail and Brake becomes a
    // single new record in both groups.
    std::map<const LightSource*, LightSourcePtr> copies;
    for (size_t g = 0; g < groups_.size(); ++g)
        for (const LightSourcePtr& r : o.groups_[g]) {
            LightSourcePtr& c = copies[r.get()];
            if (!c) c = std::make_shared<LightSource>(*r);
            groups_[g].push_back(c);
        }
}

void LightsManager::add(LightGroup group, LightSourcePtr record) {
    if (!record) return;
    auto& list = groups_[index(group)];
    if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(std::move(record));
}

bool LightsManager::holds(LightGroup group, const Light* light) const {
    if (!light) return false;
    const auto& list = groups_[index(group)];
    return std::any_of(list.begin(), list.end(), [&](const LightSourcePtr& r) { return r->light.get() == light; });
}

VehicleController* LightsManager::controller() const {
    // Looked up again for as long as the reference is empty, so a controller added later is still
    // found.
    if (!controller_) controller_ = getComponent<VehicleController>();
    return controller_.get();
}

VehicleController* LightsManager::towingVehicle() const {
    VehicleController* self = controller();
    if (!self || !self->modules().trailer) return nullptr;
    return self->modules().trailer->towingVehicle();
}

int LightsManager::state() const {
    VehicleController* vc = controller();
    if (!vc) return 0;
    const VehicleInput& in = vc->input();
    return (in.lowBeam ? kLowBeamBit : 0) | (in.leftBlinker ? kLeftBlinkerBit : 0) |
           (in.rightBlinker ? kRightBlinkerBit : 0) | (in.hazardLights ? kHazardBit : 0);
}

void LightsManager::setState(int state) {
    VehicleController* vc = controller();
    if (!vc) return;
    VehicleInput& in = vc->input();
    in.lowBeam = state & kLowBeamBit;
    in.leftBlinker = state & kLeftBlinkerBit;
    in.rightBlinker = state & kRightBlinkerBit;
    in.hazardLights = state & kHazardBit;
}

void LightsManager::update() {
    VehicleController* self = controller();
    if (!self) return;
    decide(*self);
    apply();
}

void LightsManager::decide(VehicleController& self) {
    VehicleController* towing = towingVehicle();
    VehicleController& driver = towing ? *towing : self;
    LightsManager* lead = towing ? towing->getComponent<LightsManager>() : nullptr;
    // Overwrites this vehicle's own switches, so state() on the next line returns the lead's.
    if (lead) setState(lead->state());
    int s = state();
    bool hazards = s & kHazardBit;
    bool left = hazards || (s & kLeftBlinkerBit), right = hazards || (s & kRightBlinkerBit);
    // Called even with no blinker on, because blink must clear blinking_ for the next switch-on to
    // start a new phase.
    bool phaseOn = blink(lead, left || right);
    auto set = [&](LightGroup g, bool on) { lit_[index(g)] = on; };
    set(LightGroup::LeftBlinkers, left && phaseOn);
    set(LightGroup::RightBlinkers, right && phaseOn);
    set(LightGroup::LowBeam, s & kLowBeamBit);
    set(LightGroup::Tail, s & kLowBeamBit);
    set(LightGroup::Brake, driver.appliedBrake() > 0);
    set(LightGroup::Reverse, driver.inReverse());
}

// Phases count from the game time a blinker came on, so a follower matches its lead whichever updates first.
bool LightsManager::blink(const LightsManager* lead, bool on) {
    double now = engine().time().time;
    // Takes the lead's start time rather than its elapsed time, so both compute the same phase
    // from the same clock.
    if (lead && lead->blinking_)
        blinkStart_ = lead->blinkStart_;
    else if (on && !blinking_)
        blinkStart_ = now;
    blinking_ = on;
    // Subtracting in double before narrowing to float keeps the phase exact late in a long game.
    blinkTime_ = on ? float(now - blinkStart_) : 0;
    // At 1.5 blinks a second the period is about 0.67 s, lit for the first 0.33 s. The floor of
    // 0.01 avoids dividing by zero.
    float period = 1.0f / std::max(0.01f, blinkFrequency);
    return std::fmod(blinkTime_, period) < 0.5f * period;
}

void LightsManager::apply() const {
    // Each light once, in address order, lit when any of its groups is: one small list a frame, not a map.
    std::vector<std::pair<Light*, bool>> on;
    for (size_t g = 0; g < groups_.size(); ++g)
        for (const LightSourcePtr& r : groups_[g])
            if (Light* l = r->light.get()) on.emplace_back(l, lit_[g]);
    // Brings the entries of one light side by side, which the loop below relies on. std::less
    // gives unrelated pointers a consistent order.
    std::stable_sort(on.begin(), on.end(),
                     [](const auto& a, const auto& b) { return std::less<Light*>()(a.first, b.first); });
    // Each pass takes one run of equal pointers: (A, off), (A, on), (B, off) enables A once and
    // disables B. Setting the light per entry instead would let the last group win.
    for (size_t i = 0; i < on.size();) {
        bool lit = false;
        size_t j = i;
        for (; j < on.size() && on[j].first == on[i].first; ++j) lit = lit || on[j].second;
        on[i].first->setEnabled(lit);
        i = j;
    }
}

}  // namespace engine
