#pragma once
#include "engine/core/Scene.h"

// The auxiliary cameras, which no game scene carries (there they would take the view from the driving camera): a
// free camera flown on two on-screen joysticks, and a chase camera with CameraShake behind a body rolling round a
// ring at a changing speed, so it pitches with the speed changes and rolls with the turn. "Câmera" switches
// between them (the free camera first); six buttons nudge the yellow pivot on the body's roof (AjusteCamera);
// the chase camera carries CamDestroy, which logged the root of its rig at start.
void buildCamerasScene(engine::Scene& scene);
