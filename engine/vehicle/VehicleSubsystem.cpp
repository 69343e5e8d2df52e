/*
 * Links a sub-system to its controller through a Ref, here where the controller's type is
 * complete.
 */
#include "engine/vehicle/VehicleSubsystem.h"

#include "engine/vehicle/VehicleController.h"

namespace engine {

VehicleController* VehicleSubsystem::controller() const { return controller_.get(); }

void VehicleSubsystem::setController(VehicleController* controller) { controller_ = controller; }

}  // namespace engine
