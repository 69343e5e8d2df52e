/*
 * Swaps the trailer copy in the world for a fresh one from the catalogue. Job spawns and browsing
 * both end in `SpawnTrailerInstance`, which clears the cargo cards and the old copy before it
 * instantiates, activates and rigs the new one. Browsing moves `currentIndex`; a job spawn leaves
 * it as it was.
 */
#include "game/freight/SelecaoReboque.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/freight/ConfigureTrailer.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/LoadReboque.h"

namespace game {

int SelecaoReboque::quantidade() const { return loadReboque ? int(loadReboque->listReboques.size()) : 0; }

bool SelecaoReboque::aceitaIndice(int index) const {
    // An empty catalogue entry is refused too, because spawning dereferences it.
    return index >= 0 && index < quantidade() && loadReboque->listReboques[size_t(index)];
}

void SelecaoReboque::SpawnTrailerInstance(int index, engine::GameObject* spawnPos) {
    // Checked before anything is destroyed, so a refused index leaves the current copy and the
    // cards in place.
    if (!aceitaIndice(index)) {
        engine::Log::warning("SelecaoReboque: reboque ", index, " fora do catálogo");
        return;
    }
    if (hudF) hudF->limparCargas();
    if (trailerInstance) scene().destroy(trailerInstance.get());
    const engine::GameObject& modelo = *loadReboque->listReboques[size_t(index)];
    engine::Pose pose;
    if (spawnPos) pose = {spawnPos->transform().position(), spawnPos->transform().rotation()};
    auto* copy = scene().instantiate(modelo, pose);
    copy->setName(modelo.name());
    // Stored before activation and rigging, so a copy that fails there is still the one the next
    // spawn destroys.
    trailerInstance = copy;
    // Switching the copy on runs its components' creation, which a mod's template may make fail as well: one
    // guard for the copy coming up and its rigging; the copy stays as far as it got.
    try {
        copy->setActive(true);
        auto* configure = copy->addComponent<ConfigureTrailer>();
        configure->vhSetup = vehicleType;
        configure->addScriptInTrailer(*copy);
    } catch (...) {
        engine::Log::error("ERRO REAL: ", engine::describeException(std::current_exception()));
    }
}

void SelecaoReboque::spawnarCargaTrabalho(int index, engine::GameObject* spawnReboquePos) {
    SpawnTrailerInstance(index, spawnReboquePos);
}

void SelecaoReboque::NextVehicle() {
    const int n = quantidade();
    if (n == 0) return;
    currentIndex = (currentIndex + 1) % n;
    SpawnTrailerInstance(currentIndex, SpawnPos.get());
}

void SelecaoReboque::PreviousVehicle() {
    const int n = quantidade();
    if (n == 0) return;
    // The remainder of a negative number stays negative: with 4 templates, index 0 gives -1 % 4 =
    // -1, then (-1 + 4) % 4 = 3.
    currentIndex = ((currentIndex - 1) % n + n) % n;
    SpawnTrailerInstance(currentIndex, SpawnPos.get());
}

}  // namespace game
