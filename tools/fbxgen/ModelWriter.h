#pragma once
// Writes a ModelDesc with assimp's exporter. FBX files are written in the exporter's text form, which the
// importer reads back exactly; "assbin" (assimp's own binary) keeps material settings FBX cannot carry.
#include <filesystem>
#include <string>

#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

enum class Format { Fbx, AssimpBinary };

// Returns false and fills `error` when the file cannot be written.
bool writeModel(const ModelDesc& params, const std::filesystem::path& file, std::string* error = nullptr,
                Format format = Format::Fbx);

}  // namespace fbxgen
