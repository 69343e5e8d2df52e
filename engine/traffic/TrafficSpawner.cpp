/*
 * Each frame sweeps the car list once, dropping cars that are gone, removed or too far, and then
 * tries one spawn if that leaves room under the cap. Dead or removed entries can stay in cars_
 * between sweeps, so the counts and lists handed out come after a purge. awake measures the
 * templates into spacing_, and the choice of lane, the gap to other cars and the obstacle check
 * are all worked out from that one length, so it has to run before the first spawn. A spawn draws
 * a lane and a position at random and discards the draw at the first test it fails.
 */
#include "engine/traffic/TrafficSpawner.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficLane.h"

namespace engine {

namespace {
constexpr int kSpawnTries = 8;          // lane picks per frame before giving up until the next one
constexpr float kArrivalClearance = 25; // metres kept free at the start of a lane that cars are heading onto
}  // namespace

TrafficSpawner::TrafficSpawner(const TrafficSpawner& o)
    : Component(o), carTemplates(o.carTemplates), focus(o.focus), nearDistance(o.nearDistance),
      farDistance(o.farDistance), removalDistance(o.removalDistance), carLayer(o.carLayer),
      obstacleLayers(o.obstacleLayers), lanes(o.lanes), maxCars_(o.maxCars_), night_(o.night_) {}

void TrafficSpawner::awake() {
    for (auto& t : carTemplates) {
        if (!t) continue;
        t->setActive(false);
        float length = 6.0f;
        if (auto* box = t->getComponent<BoxCollider>()) length = box->size().z * t->transform().lossyScale().z;
        spacing_ = std::max(spacing_, length);
    }
}

void TrafficSpawner::start() {
    random_.seed(uint64_t(engine().random().range(0, INT_MAX)));
    if (lanes.empty())
        for (TrafficLane* l : scene().findObjectsOfType<TrafficLane>(true)) lanes.push_back(l);
}

// activeCars purges first, so `extra` counts cars still in the traffic: with 10 of them and a cap
// of 7, the 3 farthest go.
void TrafficSpawner::setMaxCars(int cap) {
    maxCars_ = std::max(0, cap);
    int extra = activeCars() - maxCars_;
    if (extra > 0) removeFarthest(extra);
}

void TrafficSpawner::setNight(bool night) {
    night_ = night;
    for (TrafficCarController* c : cars()) c->night = night;
}

std::vector<TrafficCarController*> TrafficSpawner::cars() {
    purge();
    std::vector<TrafficCarController*> out;
    for (auto& c : cars_) out.push_back(c.get());
    return out;
}

int TrafficSpawner::activeCars() {
    purge();
    return int(cars_.size());
}

void TrafficSpawner::purge() {
    std::erase_if(cars_, [](const Ref<TrafficCarController>& c) { return !c || c->removed(); });
}

bool TrafficSpawner::focusPosition(Vec3& out) {
    if (GameObject* f = focus.get()) {
        out = f->transform().position();
        return true;
    }
    // The main camera is looked up again once a second (a walk of the scene), or at once when it went.
    double now = engine().time().time;
    if (!camera_ || !camera_->isActiveAndEnabled() || now >= nextCameraLookUp_) {
        camera_ = Camera::main(scene());
        nextCameraLookUp_ = now + 1.0;
    }
    if (Camera* cam = camera_.get()) {
        out = cam->transform().position();
        return true;
    }
    return false;
}

void TrafficSpawner::removeFarthest(int count) {
    Vec3 at;
    if (!focusPosition(at)) at = Vec3::zero();
    // This list is a separate copy, so removing cars does not disturb the walk over it. Without a
    // focus the distances are taken from the world origin.
    std::vector<TrafficCarController*> list = cars();
    std::stable_sort(list.begin(), list.end(), [&](TrafficCarController* a, TrafficCarController* b) {
        return distance(a->transform().position(), at) > distance(b->transform().position(), at);
    });
    for (int i = 0; i < count && i < int(list.size()); ++i) list[size_t(i)]->remove();
    purge();
}

void TrafficSpawner::update() {
    Vec3 at;
    bool hasFocus = focusPosition(at);
    float far2 = removalDistance * removalDistance;  // compared squared; below 0 every car is too far
    // One pass: cars gone or removed leave the list, and those too far are removed and leave it too.
    std::erase_if(cars_, [&](const Ref<TrafficCarController>& ref) {
        TrafficCarController* c = ref.get();
        if (!c || c->removed()) return true;
        bool tooFar = removalDistance < 0 || (c->transform().position() - at).sqrLength() > far2;
        // With no focus there is nothing to measure from, so the car stays whatever the distance
        // test said.
        if (!hasFocus || !tooFar) return false;
        c->remove();
        return true;
    });
    if (int(cars_.size()) < maxCars_) trySpawn();
}

// The new car would cover the lane from front - length to front, and needs `margin` free at both
// ends. With a spacing of 6 the margin is 10, so a car placed with its front at 50 needs others to
// have their rear past 60 or their front before 34.
bool TrafficSpawner::laneFree(const TrafficLane& lane, float front, float length) const {
    float margin = spacing_ + 4.0f;
    auto clear = [&](const TrafficCarController* c) {
        // A car with just its tail here has its front on another lane. Putting that front past
        // this lane's end leaves its rear to decide the test.
        float theirFront = c->lane() == &lane ? c->distance() : lane.length() + c->length();
        float theirRear = c->rearOn(lane);
        return theirRear > front + margin || theirFront < front - length - margin;
    };
    for (const TrafficCarController* c : lane.cars())
        if (!clear(c)) return false;
    for (const TrafficCarController* c : lane.tails())
        if (!clear(c)) return false;
    // Cars heading onto the lane have no place on it yet, so its first 25 metres are kept free for
    // them.
    if (!lane.incoming().empty() && front - length < kArrivalClearance) return false;
    return true;
}

void TrafficSpawner::trySpawn() {
    std::vector<GameObject*> templates;
    for (auto& t : carTemplates)
        if (t) templates.push_back(t.get());
    std::vector<TrafficLane*> open;
    // Twice the spacing leaves a range of positions in which the whole car fits behind its front.
    for (auto& l : lanes)
        if (l && l->counts() && !l->junctionConnector && l->length() > spacing_ * 2) open.push_back(l.get());
    if (templates.empty() || open.empty()) return;
    Vec3 at;
    bool hasFocus = focusPosition(at);
    auto* world = scene().findSystem<PhysicsWorld>();
    for (int i = 0; i < kSpawnTries; ++i) {
        TrafficLane& lane = *open[size_t(random_.range(0, int(open.size()) - 1))];
        float front = random_.range(spacing_, lane.length());
        // Distance and obstacles are tested at the middle of the car, half a length behind its
        // front; at a spacing of 6 the sphere below has a radius of 4 metres.
        Vec3 where = lane.pointAt(front - spacing_ * 0.5f);
        if (hasFocus) {
            float d = distance(where, at);
            if (d < nearDistance || d > farDistance) continue;
        }
        if (!laneFree(lane, front, spacing_)) continue;
        if (world && obstacleLayers != 0 &&
            !world->overlapSphere(where, spacing_ * 0.5f + 1.0f, obstacleLayers, TriggerQuery::Ignore).empty())
            continue;
        spawn(*templates[size_t(random_.range(0, int(templates.size()) - 1))], lane, front);
        return;
    }
}

void TrafficSpawner::spawn(GameObject& carTemplate, TrafficLane& lane, float front) {
    GameObject* copy = scene().instantiate(carTemplate, Pose{lane.pointAt(front), Quat::identity()});
    // Layer, tag, obstacle layers and night flag are set before the copy is switched on, so
    // whatever runs on activation finds them in place. The car is put on its lane after that.
    copy->setLayer(carLayer);
    copy->setTag("Untagged");
    auto* car = copy->getComponent<TrafficCarController>();
    if (!car) car = copy->addComponent<TrafficCarController>();
    car->obstacleLayers = obstacleLayers;
    car->night = night_;
    copy->setActive(true);
    car->place(lane, front, uint64_t(random_.range(0, INT_MAX)));
    cars_.push_back(car);
}

}  // namespace engine
