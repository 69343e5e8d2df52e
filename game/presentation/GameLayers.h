#pragma once
// The game's physics and render layers, in one place. Layer 0 is the default of every object.
namespace game::layers {

constexpr int kTrailerColliders = 10;
// Traffic cars: the zones' layer ignores it, so a passing car never opens a job menu (a job zone opens its
// menu for any collider that enters).
constexpr int kTrafficCars = 11;
// Trigger volumes of the world: job zones, delivery points, fuel stations, the workshop and shop lots.
constexpr int kZones = 12;
constexpr int kRouteLine = 31;

}  // namespace game::layers
