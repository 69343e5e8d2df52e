#include "engine/traffic/TrafficCarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/traffic/TrafficLane.h"

namespace engine {

namespace {

constexpr float kFreeRoad = 1e6f;   // metres: no leader in sight
constexpr float kStandstill = 0.1f;  // metres always left between two cars, whatever the model asks
constexpr float kCastStep = 30.0f;   // metres of path per cast
constexpr int kMaxHops = 8;  // lane ends passed in one frame
constexpr float kHardestBraking = 9.0f;  // m/s^2; closer than that the car stops short at the standstill gap

constexpr float kDegrees = 57.2957795f;  // per radian

// The turn about +Y that points +Z along a level unit heading, without trigonometry.
Quat yawOf(Vec3 h) {
    float c = std::sqrt(std::max(0.0f, (1 + h.z) * 0.5f)), sn = std::sqrt(std::max(0.0f, (1 - h.z) * 0.5f));
    return {0, h.x < 0 ? -sn : sn, 0, c};
}

// Sine and cosine of `a` radians, for `a` in [0, pi] (a wheel's half-spin): a quarter turn back, the Taylor
// series there are exact to float precision. Cheaper than the library's, which the wheels would call every
// frame.
void sinCosUpToHalfTurn(float a, float& sine, float& cosine) {
    float y = a - 1.57079633f, y2 = y * y;
    float sy = y * (1 + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040 + y2 * (1.0f / 362880 +
                                                                                          y2 * (-1.0f / 39916800))))));
    float cy = 1 + y2 * (-0.5f + y2 * (1.0f / 24 + y2 * (-1.0f / 720 + y2 * (1.0f / 40320 +
                                                                             y2 * (-1.0f / 3628800 +
                                                                                   y2 * (1.0f / 479001600))))));
    sine = cy;
    cosine = -sy;
}

// Whether `b` lies on the line from `a` to `c` within a few centimetres.
bool inLine(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 ac = c - a;
    float len2 = ac.sqrLength();
    if (len2 < 1e-6f) return true;
    Vec3 off = b - a - ac * (dot(b - a, ac) / len2);
    return off.sqrLength() < 0.05f * 0.05f;
}

void drop(std::vector<TrafficCarController*>& list, TrafficCarController* car) { std::erase(list, car); }

// The box around every mesh of the hierarchy, in the root's own space (unscaled).
bool meshBounds(GameObject& root, Bounds& out) {
    bool any = false;
    Mat4 toRoot = root.transform().worldToLocalMatrix();
    root.walk([&](GameObject& g) {
        auto* filter = g.getComponent<MeshFilter>();
        if (!filter || !filter->mesh() || filter->mesh()->positions.empty()) return true;
        Bounds b = filter->mesh()->bounds();
        Mat4 m = toRoot * g.transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            Vec3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
            Vec3 p = m.transformPoint(corner);
            if (!any) out = {p, {}};
            out.encapsulate(p);
            any = true;
        }
        return true;
    });
    return any;
}

}  // namespace

TrafficCarController::TrafficCarController(const TrafficCarController& o)
    : Component(o), maxAcceleration(o.maxAcceleration), comfortableDeceleration(o.comfortableDeceleration),
      timeHeadway(o.timeHeadway), minimumGap(o.minimumGap), lookAhead(o.lookAhead), obstacleLayers(o.obstacleLayers),
      castInterval(o.castInterval), night(o.night), wheels(o.wheels), steeredWheels(o.steeredWheels),
      wheelRadius(o.wheelRadius), maxSteerAngle(o.maxSteerAngle) {}

void TrafficCarController::awake() {
    auto* body = getComponent<Rigidbody>();
    if (!body) body = gameObject().addComponent<Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    body_ = body;
    auto* box = getComponent<BoxCollider>();
    if (!box) {
        box = gameObject().addComponent<BoxCollider>();
        Bounds b;
        if (meshBounds(gameObject(), b)) box->fitToBounds(b);
    }
    Vec3 size = scale(box->size(), transform().lossyScale());
    length_ = std::max(size.z, 0.5f);
    width_ = std::max(size.x, 0.5f);
    height_ = std::max(size.y, 0.5f);
}

void TrafficCarController::onEnable() { link(); }

void TrafficCarController::onDisable() { unlink(); }

void TrafficCarController::link() {
    if (registered_ || !lane_) return;
    lane_->cars_.push_back(this);
    if (next_) {
        next_->incoming_.push_back(this);
        if (claimed_) ++next_->claims_;
    }
    if (tail_) tail_->tails_.push_back(this);
    registered_ = true;
}

void TrafficCarController::unlink() {
    if (!registered_) return;
    if (TrafficLane* l = lane_.get()) drop(l->cars_, this);
    if (TrafficLane* n = next_.get()) {
        drop(n->incoming_, this);
        if (claimed_) --n->claims_;
    }
    if (TrafficLane* t = tail_.get()) drop(t->tails_, this);
    registered_ = false;
}

void TrafficCarController::place(TrafficLane& lane, float distance, uint64_t seed) {
    unlink();
    lane_ = &lane;
    frontSegment_ = rearSegment_ = 0;
    tail_.reset();
    next_.reset();
    claimed_ = false;
    front_ = distance;
    speed_ = 0;
    random_->seed(seed);
    // Cars spawned together cast in different frames.
    sinceCast_ = random_->range(0.0f, castInterval);
    obstacle_ = -1;
    placed_ = true;
    posed_ = false;
    heading_ = {};
    chooseNext();
    if (isActiveAndEnabled()) link();
    pose();
}

void TrafficCarController::chooseNext() {
    next_.reset();
    claimed_ = false;
    hasNext_ = false;
    std::vector<TrafficLane*> open;
    for (auto& s : lane_->successors)
        if (s && s->counts()) open.push_back(s.get());
    if (open.empty()) return;
    next_ = open[size_t(random_->range(0, int(open.size()) - 1))];
    hasNext_ = true;
}

void TrafficCarController::remove() {
    if (removed_) return;
    removed_ = true;
    unlink();
    placed_ = false;
    if (gameObject().destroying()) return;
    gameObject().setActive(false);
    scene().destroy(&gameObject());
}

void TrafficCarController::dropTail() {
    if (!tail_) return;
    unlink();
    tail_.reset();
    if (isActiveAndEnabled()) link();
}

float TrafficCarController::rearOn(const TrafficLane& lane) const {
    if (&lane == tail_.get() && &lane != lane_.get()) return lane.length() + front_ - length_;
    return front_ - length_;
}

bool TrafficCarController::mayEnter(const TrafficLane& connector) const {
    for (auto& c : connector.crossing)
        if (c && c->occupied()) return false;
    float needed = float(connector.cars_.size() + size_t(connector.claims_) + 1) * (length_ + minimumGap);
    for (auto& exit : connector.successors)
        if (exit && exit->counts() && exit->freeSpaceAtStart() < needed) return false;
    return true;
}

TrafficCarController::Gap TrafficCarController::leaderOn(const TrafficLane& lane, float from, float offset) const {
    Gap best{kFreeRoad, speed_};
    auto consider = [&](const TrafficCarController* c) {
        float rear = c->rearOn(lane);
        float gap = offset + rear - from;
        if (gap < best.metres) best = {gap, c->speed_};
    };
    // A car listed in `cars_` has its front on this lane, so its rear is its front less its length there.
    for (const TrafficCarController* c : lane.cars_)
        if (c != this && (offset > 0 || c->front_ > front_)) {
            float gap = offset + c->front_ - c->length_ - from;
            if (gap < best.metres) best = {gap, c->speed_};
        }
    for (const TrafficCarController* c : lane.tails_)
        if (c != this) consider(c);
    return best;
}

TrafficCarController::Gap TrafficCarController::gapAhead() {
    Gap gap = leaderOn(*lane_, front_, 0);
    if (gap.metres >= kFreeRoad && next_) {
        float toEnd = lane_->length() - front_;
        TrafficLane& next = *next_;
        if (next.junctionConnector && !claimed_) {
            float reach = minimumGap + speed_ * timeHeadway + speed_ * speed_ / brakeScale() + 5;
            if (toEnd < reach && mayEnter(next)) {
                claimed_ = true;
                ++next.claims_;
            }
        }
        if (next.junctionConnector && !claimed_) {
            gap = {toEnd, 0};
        } else {
            gap = leaderOn(next, 0, toEnd);
            if (gap.metres >= kFreeRoad && next.successors.size() == 1 && next.successors[0] &&
                toEnd + next.length() < lookAhead)
                gap = leaderOn(*next.successors[0], 0, toEnd + next.length());
        }
    } else if (!next_ && gap.metres >= kFreeRoad) {
        // A dead end: the car drives off its end and leaves the traffic there.
        gap = {lane_->length() - front_ + length_ + minimumGap, speed_};
    }
    if (obstacleLayers != 0) {
        sinceCast_ += engine().time().deltaTime;
        if (sinceCast_ >= castInterval) {
            sinceCast_ = 0;
            obstacle_ = obstacleAhead(gap.metres);
        }
        if (obstacle_ >= 0 && obstacle_ < gap.metres) gap = {obstacle_, 0};
    }
    return gap;
}

float TrafficCarController::obstacleAhead(float leader) {
    // The scene's systems outlive its objects, so the world once found stays; until then it is looked for.
    if (!world_) world_ = scene().findSystem<PhysicsWorld>();
    PhysicsWorld* world = world_;
    if (!world) return -1;
    // As far as the car could need to brake, and never past the car ahead (which hides what is beyond it).
    float reach = minimumGap + speed_ * timeHeadway + speed_ * speed_ / (2 * comfortableDeceleration) + 5;
    reach = std::min({reach, lookAhead, leader + 1});
    Vec3 lift{0, height_ * 0.5f, 0};
    float radius = width_ * 0.4f;
    // From the middle of the car, so that something already at its bumper is met; its own box is ignored. The
    // path is cut every kCastStep metres, and pieces in line are cast as one.
    Vec3 points[8];
    int count = 0;
    points[count++] = pathPoint(front_ - length_ * 0.5f) + lift;
    for (float ahead = kCastStep;; ahead += kCastStep) {
        points[count++] = pathPoint(front_ + std::min(ahead, reach)) + lift;
        if (ahead >= reach || count == 8) break;
    }
    float along = -length_ * 0.5f;
    for (int from = 0; from + 1 < count;) {
        int to = from + 1;
        while (to + 1 < count && inLine(points[from], points[to], points[to + 1])) ++to;
        Vec3 chord = points[to] - points[from];
        float span = chord.length();
        if (span <= 0.01f) break;
        RaycastHit hit;
        if (world->sphereCast(points[from], radius, chord, hit, span, obstacleLayers, TriggerQuery::Ignore, body_.get()))
            return std::max(0.0f, along + hit.distance + radius);
        along += span;
        from = to;
    }
    return -1;
}

float TrafficCarController::brakeScale() {
    // Worked out again only when the settings change.
    if (!(maxAcceleration == brakeFrom_[0] && comfortableDeceleration == brakeFrom_[1])) {
        brakeFrom_[0] = maxAcceleration;
        brakeFrom_[1] = comfortableDeceleration;
        // Kept off zero: a car told not to accelerate (a broken car standing in the road) still brakes.
        brakeScale_ = 2 * std::max(std::sqrt(std::max(0.0f, maxAcceleration * comfortableDeceleration)), 0.1f);
    }
    return brakeScale_;
}

void TrafficCarController::update() {
    if (!placed_) return;
    // A lane that stops counting removes its cars itself; this catches only a handle gone some other way.
    if (!lane_ || (hasNext_ && !next_)) {
        remove();
        return;
    }
    float dt = engine().time().deltaTime;
    if (dt <= 0) return;
    Gap gap = gapAhead();
    float limit = std::max(lane_->speedLimit, 0.1f);
    // Slow enough at the lane end for a slower next lane (a turn).
    if (next_ && next_->speedLimit < limit) {
        float toEnd = std::max(0.0f, lane_->length() - front_);
        float next = std::max(next_->speedLimit, 0.1f);
        limit = std::min(limit, std::sqrt(next * next + 2 * comfortableDeceleration * toEnd));
    }
    float s = std::max(gap.metres, 0.01f);
    float wanted =
        minimumGap + std::max(0.0f, speed_ * timeHeadway + speed_ * (speed_ - gap.leaderSpeed) / brakeScale());
    float ratio = speed_ / limit;
    float accel = maxAcceleration * (1 - ratio * ratio * ratio * ratio - (wanted / s) * (wanted / s));
    accel = std::max(accel, -kHardestBraking);
    speed_ = std::max(0.0f, speed_ + accel * dt);
    float driven = speed_ * dt;
    float room = std::max(0.0f, gap.metres - kStandstill);
    if (driven > room) {
        driven = room;
        speed_ = room / dt;
    }
    if (!advance(driven)) return;
    if (driven <= 0 && posed_) return;
    posed_ = true;
    float steer = pose();
    turnWheels(driven, steer);
}

bool TrafficCarController::advance(float metres) {
    front_ += metres;
    if (obstacle_ >= 0) obstacle_ = std::max(0.0f, obstacle_ - metres);
    for (int hops = 0; front_ > lane_->length(); ++hops) {
        // No next lane, or a ring of lanes too short to hold the car (a broken map): out of the traffic.
        if (!next_ || hops >= kMaxHops) {
            remove();
            return false;
        }
        float over = front_ - lane_->length();
        unlink();
        tail_ = lane_;
        lane_ = next_;
        front_ = over;
        frontSegment_ = rearSegment_ = 0;
        chooseNext();
        link();
    }
    if (tail_ && front_ >= length_) dropTail();
    return true;
}

Vec3 TrafficCarController::pathPoint(float d) const {
    const TrafficLane& lane = *lane_;
    float len = lane.length();
    if (d >= 0 && d <= len) return lane.pointAt(d);
    if (d < 0) {
        if (const TrafficLane* t = tail_.get()) return t->pointAt(std::max(0.0f, t->length() + d));
        return lane.pointAt(0) + lane.directionAt(0) * d;
    }
    if (const TrafficLane* n = next_.get()) return n->pointAt(d - len);
    return lane.pointAt(len) + lane.directionAt(len) * (d - len);
}

float TrafficCarController::pose() {
    const TrafficLane& lane = *lane_;
    float rearAt = front_ - length_;
    if (rearAt >= 0 && front_ <= lane.length() && lane.points_.size() >= 2) {
        // The whole car on one segment of its lane (most of the time): its heading is the segment's, so the
        // root's rotation stays as it was and the front wheels point straight.
        size_t fs = frontSegment_ = lane.segmentFrom(front_, frontSegment_);
        size_t rs = rearSegment_ = lane.segmentFrom(rearAt, rearSegment_);
        Vec3 front = lane.pointOnSegment(front_, fs), rear = lane.pointOnSegment(rearAt, rs);
        if (fs == rs && lane.levelHeadings_[fs].sqrLength() > 0) {
            transform().setPosition((front + rear) * 0.5f);
            setHeading(lane.levelHeadings_[fs]);
            return 0;
        }
    }
    Vec3 front = pathPoint(front_), rear = pathPoint(rearAt);
    Vec3 heading = front - rear;
    heading.y = 0;
    if (heading.sqrLength() < 1e-6f) heading = lane.directionAt(front_);
    heading = heading.normalized();
    transform().setPosition((front + rear) * 0.5f);
    setHeading(heading);
    if (wheels.empty() && steeredWheels.empty()) return 0;
    // The front wheels follow the path's direction under the front of the car.
    Vec3 ahead = front_ <= lane.length() || !next_ ? lane.directionAt(front_) : next_->directionAt(front_ - lane.length());
    ahead.y = 0;
    float angle = std::atan2(cross(heading, ahead).y, dot(heading, ahead)) * kDegrees;
    return math::clamp(angle, -maxSteerAngle, maxSteerAngle);
}

void TrafficCarController::setHeading(Vec3 heading) {
    // Along a straight stretch the heading stays as it was.
    if (heading == heading_) return;
    heading_ = heading;
    transform().setRotation(yawOf(heading));
}

void TrafficCarController::turnWheels(float driven, float steer) {
    if (wheels.empty() && steeredWheels.empty()) return;
    if (driven <= 0 && steer == steer_) return;
    spin_ += driven / std::max(wheelRadius, 0.05f) * kDegrees;
    if (spin_ >= 360.0f) spin_ = std::fmod(spin_, 360.0f);
    float sine, cosine;
    sinCosUpToHalfTurn(spin_ * 0.5f / kDegrees, sine, cosine);
    Quat spin{sine, 0, 0, cosine};
    for (auto& w : wheels)
        if (w) w->transform().setLocalRotationUnit(spin);
    if (steeredWheels.empty()) return;
    if (steer != steer_) {
        float turn = steer * 0.5f / kDegrees;
        steerTurn_ = {0, std::sin(turn), 0, std::cos(turn)};
        steer_ = steer;
    }
    Quat steered = steerTurn_ * spin;
    for (auto& w : steeredWheels)
        if (w) w->transform().setLocalRotationUnit(steered);
}

}  // namespace engine
