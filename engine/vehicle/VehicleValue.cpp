/*
 * Refuses NaN and both infinities with a warning, so a setter assigns only on true.
 */
#include "engine/vehicle/VehicleValue.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool acceptVehicleValue(float value, const char* owner, const char* what) {
    if (std::isfinite(value)) return true;
    Log::warning(owner, ": refused a non-finite ", what);
    return false;
}

}  // namespace engine
