#pragma once
#include "engine/core/Scene.h"

// A ground with a few boxes and trees under the dynamic sky: the weather template copied at 12:00 clear, at
// 22:00 clear (the camera turned towards the moon) and at 15:00 in a storm.
void buildSkyDayScene(engine::Scene& scene);
void buildSkyNightScene(engine::Scene& scene);
void buildSkyStormScene(engine::Scene& scene);
