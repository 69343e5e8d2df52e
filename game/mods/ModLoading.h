#pragma once
// What the truck, trailer and map loaders do alike around a batch: parking a loaded root, the progress line in
// the current language and the loading canvas.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class HUDGame;
class Languages;

class ModLoading {
public:
    struct Formats {
        const char* portugues;
        const char* english;
        const char* spanish;
    };

    // The progress text "<format> {done}/{total}" of the first language flag set (Portuguese, English,
    // Spanish); nothing when no flag is set.
    static std::optional<std::string> progress(const Languages* lang, const Formats& formats, int done, int total);
    static void showProgress(engine::Text* line, const Languages* lang, const Formats& formats, int done, int total);
    // Places `root` at the world position and rotation of `spawn` (when given).
    static void park(engine::GameObject& root, const engine::GameObject* spawn);
    // Shows the progress line's object and enables the loading canvas, or the reverse.
    static void setLoading(HUDGame* hud, engine::Text* line, bool on);
    // The loading canvas is present.
    static bool hasLoading(const HUDGame* hud);
    static void show(const engine::Ref<engine::GameObject>& object, bool on);
};

}  // namespace game
