/*
 * Recounts from zero at each step the active wheels and those touching the ground; missing and
 * inactive wheels count in neither number.
 */
#include "engine/vehicle/VehicleGroundDetection.h"

#include "engine/vehicle/WheelGroup.h"

namespace engine {

void VehicleGroundDetection::step(const std::vector<WheelGroup>& groups) {
    grounded_ = total_ = 0;
    for (const WheelGroup& g : groups)
        for (auto& w : g.wheels)
            if (WheelController* wc = w.get(); wc && wc->active()) {
                ++total_;
                grounded_ += wc->isGrounded() ? 1 : 0;
            }
}

}  // namespace engine
