#pragma once
// The model of a planned map: levelled ground, road strips, pads, buildings, trees, lamp posts with their light
// nodes, props, job icons, water, boats and the buoy group. Texture files are named as TextureFiles writes them.
#include "tools/fbxgen/ModelDesc.h"
#include "tools/worldgen/MapPlan.h"

namespace worldgen {

fbxgen::ModelDesc worldModel(const MapPlan& plan);
std::vector<fbxgen::MaterialDesc> worldMaterials();
size_t triangleCount(const fbxgen::ModelDesc& model);

}  // namespace worldgen
