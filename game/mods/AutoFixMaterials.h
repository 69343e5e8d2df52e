#pragma once
// The material repair shared by the truck, trailer and map loaders: slots the model loader left empty, without a
// shader or with the error shader get a new material of the alpha shader.
#include "engine/core/GameObject.h"

namespace game {

// Name of the shader that repaired slots get.
inline constexpr const char* kRepairShader = "VESK/Custom/StandardAlpha";

// Repairs every renderer under `modelRoot`, inactive ones included. Does nothing when the shader is missing.
// Returns the number of slots replaced.
int autoFixMaterials(engine::GameObject& modelRoot);

}  // namespace game
