/*
 * Flashes a bar of four lamps, each with a lens flare. AtivarBarra flips `ativo` first, because
 * the piscar loop tests it on entry, and then starts or stops that sequence.
 */
#include "game/trucks/BarraLimpa.h"

namespace game {
namespace {

void lamp(engine::Light* light, engine::GameObject* flare, bool on) {
    if (light) light->setEnabled(on);
    if (flare) flare->setActive(on);
}

}  // namespace

void BarraLimpa::AtivarBarra() {
    ativo = !ativo;
    if (ativo) {
        startSequence(piscar());
    } else {
        stopAllSequences();
    }
}

// One round lights upper left with lower right, upper right with lower left, then both lower
// lamps, and ends in a short dark pause. With tempoFlash at 1 it lasts 3.5 seconds.
engine::Sequence BarraLimpa::piscar() {
    while (ativo) {
        lamp(esquerdaCima.get(), lensEsquerdaCima.get(), true);
        lamp(direitaBaixo.get(), lensDireitaBaixo.get(), true);
        co_await engine::seconds(tempoFlash);
        lamp(esquerdaCima.get(), lensEsquerdaCima.get(), false);
        lamp(direitaBaixo.get(), lensDireitaBaixo.get(), false);
        lamp(direitaCima.get(), lensDireitaCima.get(), true);
        lamp(esquerdaBaixo.get(), lensEsquerdaBaixo.get(), true);
        co_await engine::seconds(tempoFlash);
        lamp(direitaCima.get(), lensDireitaCima.get(), false);
        lamp(esquerdaBaixo.get(), lensEsquerdaBaixo.get(), false);
        // No wait separates this from the line above, so the lower left lamp appears lit through
        // both phases.
        lamp(esquerdaBaixo.get(), lensEsquerdaBaixo.get(), true);
        lamp(direitaBaixo.get(), lensDireitaBaixo.get(), true);
        co_await engine::seconds(tempoFlash);
        lamp(esquerdaBaixo.get(), lensEsquerdaBaixo.get(), false);
        lamp(direitaBaixo.get(), lensDireitaBaixo.get(), false);
        co_await engine::seconds(tempoFlash * 0.5);
    }
}

}  // namespace game
