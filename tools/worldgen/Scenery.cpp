/*
 * Places scenery beside roads and shapes the ground around them, all from plan-view distances to
 * road strips and pads. The placing functions walk a road at a fixed step, propose a pose with
 * besideRoad() and append what passes to the plan, so each later candidate is tested against what
 * is already there. Roads and pads therefore have to be in the plan before buildings and trees,
 * and lamps before tow points. groundHeight() uses the same nearest-feature search to sink the
 * terrain under roads and pads.
 */
#include "tools/worldgen/Scenery.h"

#include <algorithm>
#include <cmath>

namespace worldgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kLampSetback = RoadNetwork::kHalfWidth + 1.5f;

// Works in plan, with the Vec2's y holding world z. `t` receives the clamped position along the
// segment; a zero-length segment counts as its start point.
float segmentDistance(Vec3 p, Vec3 a, Vec3 b, float* t = nullptr) {
    Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float u = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
    if (t) *t = u;
    float dx = ap.x - ab.x * u, dz = ap.y - ab.y * u;
    return std::sqrt(dx * dx + dz * dz);
}

// Distance outside a pad's rectangle (negative inside).
float padDistance(const Pad& pad, Vec3 p) {
    float a = -pad.yaw / 57.2957795f;
    float dx = p.x - pad.center.x, dz = p.z - pad.center.z;
    float lx = dx * std::cos(a) - dz * std::sin(a), lz = dx * std::sin(a) + dz * std::cos(a);
    // How far the point lies beyond each pair of sides, negative between them. For a 6 x 18 pad,
    // local (6, 13) gives 3 and 4, so the distance is 5; local (2, 3) gives -1 and -6, so the
    // result is -1, the depth to the nearest side.
    float ox = std::abs(lx) - pad.size.x / 2, oz = std::abs(lz) - pad.size.y / 2;
    float outside = std::sqrt(std::max(ox, 0.0f) * std::max(ox, 0.0f) + std::max(oz, 0.0f) * std::max(oz, 0.0f));
    return outside + std::min(std::max(ox, oz), 0.0f);
}

// The flat feature nearest to a point: its edge distance and its surface height there; and the lowest surface
// of the features within `reach` metres of the point (the point's height when none is).
void nearestFlat(const MapPlan& plan, Vec3 p, float& distance, float& height, float reach = 0,
                 float* lowest = nullptr) {
    distance = 1e9f;
    float low = 1e9f;
    for (const Road& r : plan.roads.roads())
        for (size_t i = 1; i < r.points.size(); ++i) {
            float t;
            float d = segmentDistance(p, r.points[i - 1], r.points[i], &t) - RoadNetwork::kHalfWidth;
            // The strict comparison keeps the first feature on a tie, so roads win over pads.
            if (d < distance) distance = d, height = engine::math::lerp(r.points[i - 1].y, r.points[i].y, t);
            // Uses both ends of the segment, not the height at the nearest point, so the low end
            // of a slope counts too.
            if (d < reach) low = std::min({low, r.points[i - 1].y, r.points[i].y});
        }
    for (const Pad& pad : plan.pads) {
        float d = padDistance(pad, p);
        if (d < distance) distance = d, height = pad.center.y;
        if (d < reach) low = std::min(low, pad.center.y);
    }
    // With nothing in reach this falls back to the nearest feature's height.
    if (lowest) *lowest = low < 1e8f ? low : height;
}

}  // namespace

bool isClear(const MapPlan& plan, Vec3 p, float radius, float gap) {
    float d, h;
    nearestFlat(plan, p, d, h);
    // The distance is negative on a road or pad, so points on one are refused as well.
    if (d < radius + gap) return false;
    for (const Building& b : plan.buildings) {
        // A building counts as a circle of half its longer side, whatever its yaw. A 30 x 6
        // footprint keeps a tree of radius 2 at least 15 + 2 + 2 = 19 m from its centre.
        float r = 0.5f * std::max(b.size.x, b.size.z);
        if (engine::distance(Vec3{p.x, 0, p.z}, Vec3{b.floor.x, 0, b.floor.z}) < radius + r + 2) return false;
    }
    for (Vec3 t : plan.trees)
        if (engine::distance(Vec3{p.x, 0, p.z}, Vec3{t.x, 0, t.z}) < radius + 2) return false;
    // min.y and max.y are z limits. The whole circle has to lie inside the ground.
    return p.x > plan.min.x + radius && p.x < plan.max.x - radius && p.z > plan.min.y + radius &&
           p.z < plan.max.y - radius;
}

float groundHeight(const MapPlan& plan, float x, float z) {
    float terrain = plan.terrain(x, z);
    // A ground triangle that reaches under a road or pad has its corners within one cell diagonal of it: those
    // corners go below the lowest surface near them, so no triangle rises through. Beyond, the ground blends
    // back to the terrain.
    const float full = plan.groundCell * 1.5f, blend = 25;
    float d, h, low;
    // The reach is one cell wider than `full`, so a corner that gets levelled also heeds features
    // its neighbours are near. With 10 m cells, `full` is 15 m and the reach 25 m.
    nearestFlat(plan, {x, 0, z}, d, h, full + plan.groundCell, &low);
    if (d < full) return low - 0.15f;
    float w = 1 - std::clamp((d - full) / blend, 0.0f, 1.0f);
    // Smoothstep, so the slope has no crease where the blend starts or ends. With 10 m cells the
    // ground is halfway between road level and terrain at 27.5 m, and plain terrain from 40 m on.
    w = w * w * (3 - 2 * w);
    return engine::math::lerpUnclamped(terrain, h - 0.15f, w);
}

Road onTerrain(const MapPlan& plan, Road road) {
    std::vector<Vec3> dense;
    for (size_t i = 0; i + 1 < road.points.size(); ++i) {
        Vec3 a = road.points[i], b = road.points[i + 1];
        int pieces = std::max(1, int(std::ceil(engine::distance(a, b) / 10)));
        // Leaves out the segment's end, which the next segment adds as its start; the road's last
        // point is added after the loop.
        for (int k = 0; k < pieces; ++k) dense.push_back(engine::math::lerp(a, b, float(k) / float(pieces)));
    }
    dense.push_back(road.points.back());
    // Replaces any heights given by the caller. This is raw terrain, because groundHeight() later
    // takes its level from these very points.
    for (Vec3& p : dense) p.y = plan.terrain(p.x, p.z);
    road.points = std::move(dense);
    return road;
}

void buildingsAlong(MapPlan& plan, const Road& road, Rng& rng, float step, float setback, Vec2 width, Vec2 height,
                    bool warehouses) {
    const float l = RoadNetwork::length(road);
    for (float s = step / 2; s < l - step / 2; s += step)
        for (float side : {1.0f, -1.0f}) {
            // The sizes are drawn before any test, so a refused site still uses three random
            // numbers. An accepted house uses a fourth for its wall, which means a change in what
            // is refused alters everything placed after it.
            Vec3 size{rng.range(width.x, width.y), rng.range(height.x, height.y), rng.range(width.x, width.y)};
            if (warehouses) size.z *= 1.8f;
            // The setback runs to the near face: 12 m with a 10 m wide building puts the centre at
            // 17 m.
            Pose p = besideRoad(road, s, side * (setback + size.x / 2));
            p.position.y = plan.terrain(p.position.x, p.position.z);
            if (plan.water && p.position.y < plan.waterLevel + 1) continue;
            if (!isClear(plan, p.position, 0.5f * std::max(size.x, size.z), 3)) continue;
            int material = warehouses ? Wall1 : Wall0 + int(rng.next() * 4) % 4;
            plan.buildings.push_back({p.position, size, p.yaw, material});
        }
}

void treesAlong(MapPlan& plan, const Road& road, Rng& rng, float step, float setback) {
    const float l = RoadNetwork::length(road);
    for (float s = step / 2; s < l; s += step)
        for (float side : {1.0f, -1.0f}) {
            Pose p = besideRoad(road, s + rng.range(-4, 4), side * (setback + rng.range(0, 12)));
            p.position.y = plan.terrain(p.position.x, p.position.z);
            if (plan.water && p.position.y < plan.waterLevel + 1) continue;
            // Radius 2 plus gap 5 keeps a trunk's centre at least 7 m from road and pad edges.
            if (isClear(plan, p.position, 2, 5)) plan.trees.push_back(p.position);
        }
}

void lampsAlong(MapPlan& plan, const Road& road, float step, const std::string& prefix) {
    const float l = RoadNetwork::length(road);
    for (float s = step / 2; s < l - 10; s += step) {
        Pose p = besideRoad(road, s, kLampSetback);
        p.yaw = engine::math::repeatDegrees(p.yaw - 90);  // the arm reaches back over the road
        // Sets the foot at the level groundHeight() gives the ground beside a level road, 0.15 m
        // below the surface.
        p.position.y = RoadNetwork::along(road, s).y - 0.15f;
        plan.lampPosts.push_back(p);
        // Named after the post is pushed, so numbers start at 1 and run on across roads. One name
        // per post keeps both lists in step, which the model relies on when it pairs them by
        // index.
        plan.layout.lamps.push_back("Luz_" + prefix + std::to_string(plan.lampPosts.size()));
    }
}

void towPointAt(MapPlan& plan, const Road& road, float distance) {
    const float l = RoadNetwork::length(road);
    // Tries a station every 5 m and stops 20 m before the end; when none fits, no point is added.
    for (float s = distance; s < l - 20; s += 5) {
        Pose p = besideRoad(road, s, RoadNetwork::kHalfWidth + 3.5f);
        bool lampNear = false;
        for (const Pose& lamp : plan.lampPosts) lampNear |= engine::distance(lamp.position, p.position) < 14;
        // A truck set down here stands still: the shoulder is level along the road.
        float grade = std::abs(RoadNetwork::along(road, s + 10).y - RoadNetwork::along(road, s - 10).y) / 20;
        // The height change is taken over 20 m, so 0.01 allows 20 cm from 10 m before the point to
        // 10 m after it.
        if (lampNear || grade > 0.01f) continue;
        p.position.y = RoadNetwork::along(road, s).y;
        // A paved, level shoulder under the point.
        plan.pads.push_back({"Acostamento" + std::to_string(plan.layout.towPoints.size() + 1) + "_" + road.name,
                             p.position, {6, 18}, p.yaw, Concrete, 0.1f});
        // Raised only after the pad has been stored, so the pad keeps the road's height and the
        // tow point stands above it.
        p.position.y += 0.1f;
        plan.layout.towPoints.push_back(p);
        return;
    }
}

}  // namespace worldgen
