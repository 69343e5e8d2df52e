#pragma once
// The settings part of the scene: the graphics panel (QualityMenu with its toggle groups and sliders, the
// preset buttons), the frame-rate panel (FpsLimiter and its counter), the view-distance slider
// (RenderizacaoCamera) and the steering buttons (ControlesCaminhao), under one canvas with its own open button.
// It makes the default pipeline record, the static sky material and the weather template it hands to the
// graphics settings; the lights, cameras, traffic and vehicle input they act on are set in the wiring step.
#include <vector>

#include "engine/core/Scene.h"

namespace game {

class QualityMenu;
class FpsLimiter;
class RenderizacaoCamera;
class ControlesCaminhao;
class NimbravaCanvas;
class ReloadSceneNimbrava;

struct SettingsScene {
    QualityMenu* quality = nullptr;
    FpsLimiter* fps = nullptr;
    RenderizacaoCamera* viewDistance = nullptr;
    ControlesCaminhao* steering = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    // The weather panel, opened from the settings panel, and its component (on an object always active).
    NimbravaCanvas* weather = nullptr;
    engine::GameObject* weatherPanel = nullptr;
    // Kept inactive: activating its object restarts the game 5 s later.
    ReloadSceneNimbrava* restart = nullptr;
};

SettingsScene buildSettingsScene(engine::Scene& scene);

}  // namespace game
