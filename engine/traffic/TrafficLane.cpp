/*
 * Turns the lane's child objects into a polyline with running distances, and answers queries by
 * metres along it. Cars enter themselves in the lane's lists: `cars_` for fronts on it,
 * `incoming_` for those that chose it next, `tails_` for rears still on it. Those lists give the
 * free space at the start and tell which cars to remove or detach when the lane is disabled. The
 * path is built at start or by the first query that needs it.
 */
#include "engine/traffic/TrafficLane.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/traffic/TrafficCarController.h"

namespace engine {

void TrafficLane::start() { rebuildPath(); }

bool TrafficLane::counts() const { return isActiveAndEnabled() && !gameObject().destroying(); }

void TrafficLane::onDisable() {
    // Copies: each removal takes the car off these lists.
    std::vector<TrafficCarController*> gone = cars_;
    // A car may be in both lists if the lane succeeds itself; the second remove() returns at once.
    gone.insert(gone.end(), incoming_.begin(), incoming_.end());
    for (TrafficCarController* car : gone) car->remove();
    // Copied after the removals, which also take cars off `tails_`. The cars left have their
    // fronts on another lane and drive on.
    std::vector<TrafficCarController*> rears = tails_;
    for (TrafficCarController* car : rears) car->dropTail();
}

void TrafficLane::rebuildPath() {
    points_.clear();
    cumulative_.clear();
    levelHeadings_.clear();
    GameObject& g = gameObject();
    for (size_t i = 0; i < g.childCount(); ++i) {
        Vec3 p = g.child(i)->transform().position();
        // Measured before `p` is added, while back() is still the previous waypoint. Height counts
        // towards the distance.
        cumulative_.push_back(points_.empty() ? 0.0f : cumulative_.back() + distance(points_.back(), p));
        points_.push_back(p);
    }
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec3 d = points_[i + 1] - points_[i];
        float along = cumulative_[i + 1] - cumulative_[i];
        // A zero vector marks a segment too steep or of no length, and the car's pose then falls
        // back to the chord from rear to front. Example: 0.5 m level over 10 m along is under the
        // 1 m needed.
        d.y = 0;
        // Level for at least a tenth of its length: a car on it alone takes its heading from it.
        levelHeadings_.push_back(along > 0 && d.length() > 0.1f * along ? d.normalized() : Vec3{});
    }
}

float TrafficLane::length() const {
    ensurePath();
    return cumulative_.empty() ? 0.0f : cumulative_.back();
}

void TrafficLane::ensurePath() const {
    // Only an empty path triggers a build, so waypoints moved later go unnoticed until
    // rebuildPath() runs.
    if (points_.empty() && gameObject().childCount() > 0) const_cast<TrafficLane*>(this)->rebuildPath();
}

size_t TrafficLane::segmentAt(float d) const {
    // Needs two points or more, else the size - 2 below wraps round. With distances 0, 15.5, 31: d
    // = 15.5 gives segment 1, d = 31 is capped to 1, and a negative d gives 0.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t i = it == cumulative_.begin() ? 0 : size_t(it - cumulative_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

Vec3 TrafficLane::pointAt(float d) const {
    ensurePath();
    if (points_.size() < 2) return points_.empty() ? transform().position() : points_[0];
    return pointOnSegment(d, segmentAt(d));
}

size_t TrafficLane::segmentFrom(float d, size_t hint) const {
    size_t last = points_.size() - 2;
    // A hint past the end (the path was rebuilt shorter) or ahead of `d` falls back to the search.
    if (hint > last || !(cumulative_[hint] <= d)) return segmentAt(d);
    // The last segment starting at or before `d`, as the search finds it.
    while (hint < last && cumulative_[hint + 1] <= d) ++hint;
    return hint;
}

Vec3 TrafficLane::pointOnSegment(float d, size_t i) const {
    float span = cumulative_[i + 1] - cumulative_[i];
    float t = span > 0 ? math::clamp01((d - cumulative_[i]) / span) : 0.0f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vec3 TrafficLane::directionAt(float d) const {
    ensurePath();
    if (points_.size() < 2) return transform().forward();
    size_t i = segmentAt(d);
    return (points_[i + 1] - points_[i]).normalized();
}

float TrafficLane::freeSpaceAtStart() const {
    ensurePath();
    // An empty lane offers its whole length. The result is negative while a rear is still on the
    // lane before: a 4 m car 3 m in gives -1.
    float free = length();
    // A car listed here has its front on this lane.
    for (const TrafficCarController* c : cars_) free = std::min(free, c->distance() - c->length());
    for (const TrafficCarController* c : tails_) free = std::min(free, c->rearOn(*this));
    return free;
}

namespace {

// Closest distance between two segments in the ground plane (metres).
float segmentDistance(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    auto flat = [](Vec3 v) { return Vec2{v.x, v.z}; };
    Vec2 p = flat(a), q = flat(b), r = flat(c), s = flat(d);
    auto crossz = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    Vec2 e = q - p, f = s - r;
    float den = crossz(e, f);
    // Zero when the segments are parallel or one has no length; the end distances below then
    // decide.
    if (den != 0) {
        float t = crossz(r - p, f) / den, u = crossz(r - p, e) / den;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return 0;
    }
    auto toSegment = [](Vec2 x, Vec2 s0, Vec2 s1) {
        Vec2 dir = s1 - s0;
        float len2 = dir.x * dir.x + dir.y * dir.y;
        float t = len2 > 0 ? math::clamp01(((x.x - s0.x) * dir.x + (x.y - s0.y) * dir.y) / len2) : 0.0f;
        return (x - (s0 + dir * t)).length();
    };
    // Segments that do not cross are closest at an end of one of them, so four distances suffice.
    return std::min({toSegment(p, r, s), toSegment(q, r, s), toSegment(r, p, q), toSegment(s, p, q)});
}

float pathDistance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) best = std::min(best, segmentDistance(a[i], a[i + 1], b[j], b[j + 1]));
    return best;
}

}  // namespace

void TrafficLane::markCrossings(const std::vector<TrafficLane*>& connectors, float clearance) {
    for (TrafficLane* l : connectors) {
        l->ensurePath();
        l->junctionConnector = true;
    }
    // Each pair is measured once and recorded on both sides, so either connector holds back cars
    // for the other. By default, opposite straight connectors lie 4 m apart, over the 2.6 m
    // clearance, and do not cross.
    for (size_t i = 0; i < connectors.size(); ++i)
        for (size_t j = i + 1; j < connectors.size(); ++j)
            if (pathDistance(connectors[i]->points_, connectors[j]->points_) < clearance) {
                connectors[i]->crossing.push_back(connectors[j]);
                connectors[j]->crossing.push_back(connectors[i]);
            }
}

}  // namespace engine
