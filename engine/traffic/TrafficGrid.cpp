/*
 * Lays out a lattice of junctions in two passes over its cells. The first makes the straight road
 * lanes and files each in `leaving` by junction and direction. The second looks lanes up in that
 * table, so it needs the whole table filled, and joins arriving lanes to leaving ones with
 * connectors. Successor links then lead a car from road lane to connector to road lane.
 */
#include "engine/traffic/TrafficGrid.h"

#include <cmath>
#include <string>

#include "engine/traffic/TrafficLane.h"

namespace engine {

namespace {

constexpr int kCurveSegments = 6;
// A direction's index here is also its slot among a junction's four in `leaving`, so both tables
// and that layout must change together.
const int kStepX[4] = {1, -1, 0, 0};
const int kStepZ[4] = {0, 0, 1, -1};

Vec3 directionOf(int dir) { return {float(kStepX[dir]), 0, float(kStepZ[dir])}; }
// The right of a heading in our left-handed, Y-up space.
Vec3 rightOf(Vec3 d) { return {d.z, 0, -d.x}; }

TrafficLane* makeLane(Scene& scene, GameObject* parent, const std::string& name, const std::vector<Vec3>& points,
                      float speed) {
    GameObject* g = scene.createObject(name, parent);
    g->transform().setPosition(points.front());
    // The lane reads its path from its children in order, so they are created from start to end.
    for (size_t i = 0; i < points.size(); ++i)
        scene.createObject("Waypoint " + std::to_string(i), g)->transform().setPosition(points[i]);
    auto* lane = g->addComponent<TrafficLane>();
    lane->speedLimit = speed;
    return lane;
}

// A quadratic curve from `a` (arriving along `din`) to `b` (leaving along `dout`), through the corner where the
// two lines meet; a straight line when they are parallel.
std::vector<Vec3> curve(Vec3 a, Vec3 din, Vec3 b, Vec3 dout) {
    Vec3 n = rightOf(dout);
    float along = dot(din, n);
    // The distance from `a` to where the arriving line meets the leaving one. With default
    // settings, a right turn from +X has a = (-9, 0, -2), b = (-2, 0, -9) about the centre: n =
    // (-1, 0, 0), the distance is -7 / -1 = 7 and the control point (-2, 0, -2). Parallel headings
    // would divide by nearly zero, hence the midpoint.
    Vec3 control = std::fabs(along) < 1e-4f ? (a + b) * 0.5f : a + din * (dot(b - a, n) / along);
    std::vector<Vec3> out;
    for (int i = 0; i <= kCurveSegments; ++i) {
        float t = float(i) / kCurveSegments;
        out.push_back(a * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + b * (t * t));
    }
    return out;
}

}  // namespace

TrafficLane* TrafficGrid::road(int fromColumn, int fromRow, int toColumn, int toRow) const {
    int columns = settings.columns, rows = settings.rows;
    // Without this check, column -1 of row 1 would read the last column of row 0. The target needs
    // none: slots pointing off the grid hold null.
    if (fromColumn < 0 || fromRow < 0 || fromColumn >= columns || fromRow >= rows) return nullptr;
    for (int dir = 0; dir < 4; ++dir)
        if (fromColumn + kStepX[dir] == toColumn && fromRow + kStepZ[dir] == toRow)
            return leaving[size_t((fromRow * columns + fromColumn) * 4 + dir)];
    return nullptr;
}

TrafficGrid buildTrafficGrid(Scene& scene, const TrafficGridSettings& s, GameObject* parent) {
    TrafficGrid grid;
    grid.settings = s;
    grid.root = scene.createObject("Traffic Grid", parent);
    auto centre = [&](int c, int r) { return s.origin + Vec3{c * s.spacing, 0, r * s.spacing}; };
    auto inside = [&](int c, int r) { return c >= 0 && r >= 0 && c < s.columns && r < s.rows; };
    grid.leaving.assign(size_t(s.columns * s.rows * 4), nullptr);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c)
            for (int dir = 0; dir < 4; ++dir) {
                int tc = c + kStepX[dir], tr = r + kStepZ[dir];
                if (!inside(tc, tr)) continue;
                Vec3 d = directionOf(dir), side = rightOf(d) * s.laneOffset;
                // The spacing must exceed twice the junction radius, or `from` lies beyond `to`
                // and the lane runs backwards.
                Vec3 from = centre(c, r) + d * s.junctionRadius + side, to = centre(tc, tr) - d * s.junctionRadius + side;
                float length = distance(from, to);
                // By default 80 - 2 * 9 = 62 m, and 62 / 20 rounds up to 4 pieces of 15.5 m. At
                // least one piece, as the count is a divisor below.
                int pieces = std::max(1, int(std::ceil(length / s.waypointSpacing)));
                std::vector<Vec3> points;
                for (int i = 0; i <= pieces; ++i) points.push_back(math::lerp(from, to, float(i) / pieces));
                std::string name = "Lane " + std::to_string(c) + "," + std::to_string(r) + " to " +
                                   std::to_string(tc) + "," + std::to_string(tr);
                TrafficLane* lane = makeLane(scene, grid.root, name, points, s.roadSpeed);
                grid.leaving[size_t((r * s.columns + c) * 4 + dir)] = lane;
                grid.roads.push_back(lane);
            }
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            std::vector<TrafficLane*> here;
            for (int in = 0; in < 4; ++in) {
                // The lane arriving here along direction `in` leaves the neighbour behind it.
                TrafficLane* arriving = grid.road(c - kStepX[in], r - kStepZ[in], c, r);
                if (!arriving) continue;
                for (int out = 0; out < 4; ++out) {
                    TrafficLane* leavingLane = grid.leaving[size_t((r * s.columns + c) * 4 + out)];
                    if (!leavingLane || (kStepX[out] == -kStepX[in] && kStepZ[out] == -kStepZ[in])) continue;
                    // `pointAt` builds a path on demand, so this works before the lanes' start()
                    // has run.
                    Vec3 a = arriving->pointAt(arriving->length()), b = leavingLane->pointAt(0);
                    float speed = in == out ? s.roadSpeed : s.turnSpeed;
                    std::string name = "Connector " + std::to_string(c) + "," + std::to_string(r) + " " +
                                       std::to_string(in) + ">" + std::to_string(out);
                    TrafficLane* connector =
                        makeLane(scene, grid.root, name, curve(a, directionOf(in), b, directionOf(out)), speed);
                    connector->successors.push_back(leavingLane);
                    arriving->successors.push_back(connector);
                    here.push_back(connector);
                }
            }
            TrafficLane::markCrossings(here, s.crossingClearance);
            grid.connectors.insert(grid.connectors.end(), here.begin(), here.end());
            // Added even when empty, so that the index stays row * columns + column.
            grid.junctions.push_back(here);
        }
    return grid;
}

}  // namespace engine
