/*
 * The tour is a coroutine started on enable, and all its waiting happens at its co_await points.
 * The camera jumps only while the overlays are at full alpha, which covers the cut between poses.
 */
#include "game/presentation/MenuCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void MenuCamera::onEnable() { startSequence(tour()); }

engine::Sequence MenuCamera::tour() {
    if (checkpoints.empty()) {
        engine::Log::warning("MenuCamera: no checkpoints, the tour ends");
        co_return;
    }
    while (!desativado) {
        // velocidadeFade must be positive or t never reaches 1. At 1.5 per second a fade takes
        // about 0.67 s; the last step may pass 1, hence the clamp.
        for (float t = 0; t < 1;) {
            t += engine().time().deltaTime * velocidadeFade;
            setAlpha(std::clamp(t, 0.0f, 1.0f));
            co_await engine::nextFrame();
        }
        setAlpha(1);
        if (checkpointAtual < 0 || checkpointAtual >= int(checkpoints.size())) checkpointAtual = 0;
        // An empty pose leaves the camera where it is, but its hold time still runs.
        if (const auto& pose = checkpoints[size_t(checkpointAtual)])
            transform().setPositionAndRotation(pose->transform().position(), pose->transform().rotation());
        co_await engine::seconds(tempoNoCheckpoint);
        for (float t = 0; t < 1;) {
            t += engine().time().deltaTime * velocidadeFade;
            setAlpha(std::clamp(1 - t, 0.0f, 1.0f));
            co_await engine::nextFrame();
        }
        setAlpha(0);
        // The index moves on only after the fade out, so a tour stopped mid-cycle resumes at the
        // same checkpoint.
        if (++checkpointAtual >= int(checkpoints.size())) checkpointAtual = 0;
    }
}

void MenuCamera::setAlpha(float alpha) {
    for (const auto& image : fadeImage)
        if (image) image->color.a = alpha;
}

}  // namespace game
