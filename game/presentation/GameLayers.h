#pragma once
// The game's physics and render layers, in one place. Layer 0 is the default of every object.
namespace game::layers {

constexpr int kTrailerColliders = 10;
// Traffic cars: the zones' layer ignores it, so a passing car never opens a job menu (a job zone opens its
// menu for any collider that enters).
constexpr int kTrafficCars = 11;
// Trigger volumes of the world: job zones, delivery points, fuel stations, the workshop and shop lots.
constexpr int kZones = 12;
// The maps' static geometry (ground, roads, pads, buildings, posts): kept off the default layer, which the
// traffic cars watch for the player's truck and driver, so that a car's look ahead never meets the road.
constexpr int kWorld = 13;
constexpr int kRouteLine = 31;

}  // namespace game::layers
