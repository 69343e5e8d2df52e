/*
 * Builds progress text by language and switches the objects shown around a model batch. The
 * methods keep no state, and those that take pointers accept null, so loaders pass unassigned
 * scene references straight through and the step concerned is skipped.
 */
#include "game/mods/ModLoading.h"

#include "engine/ui/Canvas.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Languages.h"

namespace game {

std::optional<std::string> ModLoading::progress(const Languages* lang, const Formats& formats, int done, int total) {
    if (!lang) return std::nullopt;
    // With only english set, the format "Loading maps...", done 2 and total 5, the result is
    // "Loading maps... 2/5".
    const char* format = lang->portugues ? formats.portugues
                         : lang->english ? formats.english
                         : lang->spanish ? formats.spanish
                                         : nullptr;
    if (!format) return std::nullopt;
    return std::string(format) + " " + std::to_string(done) + "/" + std::to_string(total);
}

void ModLoading::showProgress(engine::Text* line, const Languages* lang, const Formats& formats, int done,
                              int total) {
    auto text = progress(lang, formats, done, total);
    if (line && text) line->setText(*text);
}

void ModLoading::park(engine::GameObject& root, const engine::GameObject* spawn) {
    if (!spawn) return;
    root.transform().setPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
}

void ModLoading::setLoading(HUDGame* hud, engine::Text* line, bool on) {
    if (line) line->gameObject().setActive(on);
    // The line's object is switched before this check, so the progress line still appears and
    // disappears when there is no HUD or no loading object.
    if (!hud || !hud->loading) return;
    // The loading screen is enabled and disabled as a canvas; an object without one is shown and hidden.
    if (auto* canvas = hud->loading->getComponent<engine::Canvas>())
        canvas->setEnabled(on);
    else
        hud->loading->setActive(on);
}

bool ModLoading::hasLoading(const HUDGame* hud) { return hud && hud->loading; }

void ModLoading::show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace game
