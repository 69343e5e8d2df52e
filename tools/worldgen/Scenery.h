#pragma once
// Scenery along a map's roads: buildings, trees and street lamps, kept clear of roads, pads and each other.
#include "tools/worldgen/MapPlan.h"

namespace worldgen {

// Whether a circle of `radius` at `p` keeps `gap` metres off every road edge, pad and building.
bool isClear(const MapPlan& plan, engine::Vec3 p, float radius, float gap);
// Buildings on both sides of the road every `step` metres, `setback` metres from the centre line.
void buildingsAlong(MapPlan& plan, const Road& road, Rng& rng, float step, float setback, engine::Vec2 width,
                    engine::Vec2 height, bool warehouses);
void treesAlong(MapPlan& plan, const Road& road, Rng& rng, float step, float setback);
// A post on the right shoulder every `step` metres, its lamp over the road; the light node is "Luz_<name>".
void lampsAlong(MapPlan& plan, const Road& road, float step, const std::string& prefix);
// Tow points on the right shoulder, at the first clear stations from `distance` on.
void towPointAt(MapPlan& plan, const Road& road, float distance);
// Terrain, levelled under roads and pads: what the ground mesh follows.
float groundHeight(const MapPlan& plan, float x, float z);
// Heights of a road's points from the terrain, and more points so none lie over 10 m apart.
Road onTerrain(const MapPlan& plan, Road road);

}  // namespace worldgen
