/*
 * The click handler bound in awake() reads chavePix at the moment of the press, so a key assigned
 * after awake() is still the one copied.
 */
#include "game/presentation/CopiarPix.h"

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"

namespace game {

void CopiarPix::awake() {
    if (copiarPix) copiarPix->onClick.addListener(*this, [this] { CopiarChavePix(); });
}

void CopiarPix::CopiarChavePix() {
    if (auto* clipboard = engine().service<engine::Clipboard>())
        clipboard->setText(chavePix);
    else
        engine::Log::warning("CopiarPix: no clipboard service");
    engine::Log::info("Pix copiado: ", chavePix);
}

}  // namespace game
