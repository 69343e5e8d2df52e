#pragma once
// The traffic cars: each model has a day body ("CorpoDia") and a night body with lit lamps ("CorpoNoite"),
// side by side under the root, which the scene gives the car's collider.
#include <string>
#include <vector>

#include "tools/fbxgen/ModelDesc.h"

namespace worldgen {

struct TrafficCar {
    std::string name;
    fbxgen::ModelDesc model;
};

std::vector<TrafficCar> trafficCars();

}  // namespace worldgen
