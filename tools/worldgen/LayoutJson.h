#pragma once
// The layout files beside the map models: "<map>.json" for each map and "Distrito.json" for the shared district.
#include <string>

#include "tools/worldgen/Layout.h"

namespace worldgen {

std::string mapLayoutJson(const MapLayout& layout);
std::string districtJson(const DistrictLayout& district);

}  // namespace worldgen
