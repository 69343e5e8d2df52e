#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

// A built-in model of the content folder, built at once at `at` (loaded first if the library lacks it); null,
// with an error naming `sceneName`, when the folder has no such model.
engine::GameObject* loadContentModel(engine::Scene& scene, const char* name, engine::Vec3 at, const char* sceneName);
