/*
 * Passes initialisation and each fixed step to whichever modules are present, the hitch before the
 * trailer.
 */
#include "engine/vehicle/VehicleModuleManager.h"

namespace engine {

void VehicleModuleManager::initialize() {
    if (hitch) hitch->initialized.invoke();
    if (trailer) trailer->initialized.invoke();
}

void VehicleModuleManager::step(VehicleController& self) {
    if (hitch) hitch->step(self);
    if (trailer) trailer->step(self);
}

}  // namespace engine
