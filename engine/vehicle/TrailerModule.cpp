#include "engine/vehicle/TrailerModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

namespace {

// The free hitch whose range holds this trailer: the hitch picks the nearest trailer, so it is this one only
// when no other trailer lies nearer.
TrailerHitchModule* hitchFor(VehicleController& self, VehicleController** towing) {
    for (VehicleController* v : self.scene().findObjectsOfType<VehicleController>()) {
        if (v == &self || !v->modules().hitch || v->modules().hitch->isAttached()) continue;
        if (v->modules().hitch->trailerInRange(*v) != &self) continue;
        *towing = v;
        return &*v->modules().hitch;
    }
    return nullptr;
}

}  // namespace

bool TrailerModule::isAttached() const { return towing_.get() != nullptr; }

VehicleController* TrailerModule::towingVehicle() const { return towing_.get(); }

bool TrailerModule::attachNow(VehicleController& self) {
    if (isAttached()) return false;
    VehicleController* towing = nullptr;
    TrailerHitchModule* hitch = hitchFor(self, &towing);
    return hitch && hitch->attach(*towing, self);
}

void TrailerModule::step(VehicleController& self) {
    bool& flag = self.input().trailerAttachDetach;
    if (!flag || isAttached()) return;  // a linked trailer's flag is the hitch's to take
    flag = false;
    VehicleController* towing = nullptr;
    TrailerHitchModule* hitch = hitchFor(self, &towing);
    if (!hitch) return;
    towing->input().trailerAttachDetach = false;  // set on both sides in one step: one request
    hitch->attachAttempted.invoke(self);
    hitch->attach(*towing, self);
}

}  // namespace engine
