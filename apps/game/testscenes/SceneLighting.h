#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

// The test scenes' light: a sun from above and behind the usual camera, a plain sky and an even ambient.
void lightTestScene(engine::Scene& scene, engine::Color sky, float ambient);
