#pragma once
// Reads one model file into plain model data (any thread). Our space is the mirror image of the file's
// right-handed one along X; file units become metres through the file's unit scale.
#include <functional>
#include <string>

#include "engine/assets/ModelData.h"

namespace engine {

struct ModelParseResult {
    bool ok = false;
    std::string error;
    ModelData data;
};

// `progress` gets fractions 0..1 from the parsing thread; returning false cancels the parse.
ModelParseResult parseModelFile(const std::string& path, const std::function<bool(float)>& progress = {});

// The post-processing steps every model file goes through (assimp's step flags).
unsigned modelImportFlags();

// The built-in shader for a material of the given shading model (assimp's numbering; -1 when the file gives
// none): lit, alpha-blended lit when `transparent`, unlit, or the error shader when there is no match.
std::string shaderForShading(int shadingModel, bool transparent);

}  // namespace engine
