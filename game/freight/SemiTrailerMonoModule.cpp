/*
 * Prepares a trailer's attachment point as a sphere trigger at start and logs hitching and
 * unhitching. The two checks in start come first: without a vehicle controller on the object or
 * above it, or without a point, an error is logged and the point stays untouched. OnAttach and
 * OnDetach change no state.
 */
#include "game/freight/SemiTrailerMonoModule.h"

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"

namespace game {

using engine::Log;

void SemiTrailerMonoModule::TrailerModuleMono::start() {
    vehicleController = gameObject().getComponentInParent<engine::VehicleController>(true);
    const std::string& name = gameObject().name();
    if (!vehicleController) {
        Log::error("[TrailerModuleMono] Nenhum VehicleController encontrado no trailer: ", name);
        return;
    }
    engine::GameObject* point = attachmentPoint.get();
    if (!point) {
        Log::error("[TrailerModuleMono] attachmentPoint não atribuído no trailer: ", name);
        return;
    }
    auto* sphere = point->getComponent<engine::SphereCollider>();
    // A sphere collider already on the point is reused, so its radius and trigger flag are
    // overwritten.
    if (!sphere) sphere = point->addComponent<engine::SphereCollider>();
    sphere->setRadius(attachmentTriggerRadius);
    sphere->setTrigger(true);
    point->setLayer(attachmentLayer);
}

void SemiTrailerMonoModule::TrailerModuleMono::OnAttach(TrailerHitchMono&) {
    Log::info("[TrailerModuleMono] Trailer '", gameObject().name(), "' engatado com sucesso.");
}

void SemiTrailerMonoModule::TrailerModuleMono::OnDetach() {
    Log::info("[TrailerModuleMono] Trailer '", gameObject().name(), "' foi desengatado.");
}

}  // namespace game
