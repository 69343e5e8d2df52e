#pragma once
#include "engine/core/Scene.h"

// The real game scene with a new profile's first drive played in: once the profile panel is up, Portuguese and "Criar perfil";
// once the first drive's random job is on, the truck is moved into a job zone of map 1, whose job menu then
// shows the trailer cards. Run it with an empty data folder.
void buildFreightJobScene(engine::Scene& scene);
