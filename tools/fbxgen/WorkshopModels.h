#pragma once
// The workshop's models: rims sized for the built-in trucks' wheels (0.5 m radius, 0.45 m wide, axle along X)
// and the accessories, each centred on its own origin. One model per file, named like its template.
#include <string>
#include <vector>

#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

struct NamedModel {
    std::string name;
    ModelDesc model;
};

std::vector<NamedModel> workshopRims();
// Roof horns, a sun visor, a bull bar, a roof beacon and mirrors.
std::vector<NamedModel> workshopAccessories();

}  // namespace fbxgen
