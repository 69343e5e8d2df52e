#pragma once
// The one check every setter of the layer makes: a non-finite value is refused (the old one stays) with a log
// line naming who refused what, so a hand-edited save file cannot blow up the simulation.
namespace engine {

bool acceptVehicleValue(float value, const char* owner, const char* what);

}  // namespace engine
