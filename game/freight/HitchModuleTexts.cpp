/*
 * Logs one line each when a truck's hitch module is initialised, when an attach is attempted and
 * when it is made; a vehicle without a hitch module is left alone.
 */
#include "game/freight/HitchModuleTexts.h"

#include "engine/core/Log.h"

namespace game {

namespace {
constexpr const char* kKey = "HitchModuleTexts";
}

void HitchModuleTexts::watch(engine::VehicleController& truck) {
    auto& hitch = truck.modules().hitch;
    if (!hitch) return;
    // The three subscriptions share one key, so removing by it first lets a repeated call replace
    // them.
    hitch->initialized.remove(kKey);
    hitch->attachAttempted.remove(kKey);
    hitch->attached.remove(kKey);
    hitch->initialized.add(truck, kKey, [] { engine::Log::info("Inicializando Trailer Hitch Module"); });
    hitch->attachAttempted.add(truck, kKey,
                               [](engine::VehicleController&) { engine::Log::info("Tentando fazer o attachmentpoint"); });
    hitch->attached.add(truck, kKey, [](engine::VehicleController&) { engine::Log::info("Tá fazendo o attachmentPoint"); });
}

}  // namespace game
