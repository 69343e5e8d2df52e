#pragma once
// The frame-rate cap of the settings panel: five toggles pick 30, 60, 90, 120 or 144 frames per second, kept
// under "FPS_LIMIT" (written again at every start), and an optional counter of the frames per second measured
// over unscaled time.
#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class FpsLimiter : public engine::Component {
public:
    static constexpr const char* fpsKey = "FPS_LIMIT";

    engine::Ref<engine::Toggle> toggle30, toggle60, toggle90, toggle120, toggle144;
    engine::Ref<engine::Toggle> ativarFPS;
    engine::Ref<engine::Text> fpsText;
    float timer = 0;  // seconds of unscaled time since the counter last changed
    int frames = 0;

    void awake() override;
    void update() override;

    // Vsync off, the target frame rate set and stored; a value of 0 or less sets no cap.
    void SetFPS(int value);
    void AtualizarToggles(int value);

private:
    // Each toggle with its frames per second.
    std::array<std::pair<engine::Toggle*, int>, 5> caps() const;
};

}  // namespace game
