/*
 * Passes a stored origin and destination to a GPS, or logs a warning when none is set.
 */
#include "game/freight/ExemploGPS.h"

#include "engine/core/Log.h"
#include "game/freight/GPS.h"

namespace game {

void ExemploGPS::LoadGPS() {
    if (!gps) {
        engine::Log::warning("ExemploGPS: \"", gameObject().name(), "\" has no GPS; no route started");
        return;
    }
    gps->LigarGPS(origem.get(), destino.get());
}

}  // namespace game
