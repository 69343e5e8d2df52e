/*
 * Builds a drivable vehicle on this object from a preset and a list of wheel objects. run is the
 * entry: it configures the controller, then adds the body, wheels, exhaust, modules, lights and
 * options. Wheel positions are converted to the root's local frame, where larger z is further
 * forward, and that z decides which wheels share a group and which groups count as front or rear.
 * A controller, rigidbody, lights manager or exhaust object that is already there is reused.
 */
#include "engine/vehicle/VehicleSetup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/LightsManager.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelController.h"

namespace engine {

namespace {

// A wheel object counts as below itself, so its own mesh is left out of the body's box as well.
bool isBelowAny(GameObject& g, const std::vector<Ref<GameObject>>& wheels) {
    for (auto& w : wheels)
        if (GameObject* wo = w.get(); wo && (&g == wo || g.isChildOf(*wo))) return true;
    return false;
}

// The box, in the root's frame, around every mesh below it except the wheels'; false when there is none.
bool modelBounds(GameObject& root, const std::vector<Ref<GameObject>>& wheels, Bounds& out) {
    bool any = false;
    root.walk([&](GameObject& g) {
        if (isBelowAny(g, wheels)) return true;
        MeshFilter* mf = g.getComponent<MeshFilter>();
        if (!mf || !mf->mesh() || mf->mesh()->positions.empty()) return true;
        Bounds b = mf->mesh()->bounds();
        // The bits of i choose the minimum or maximum on x, y and z: i = 5 is maximum x, minimum
        // y, maximum z. The eight corners are converted one by one because a part may be turned
        // against the root, and two opposite corners would then not span its box.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
            Vec3 p = root.transform().inverseTransformPoint(g.transform().transformPoint(corner));
            // The first point starts the box at zero size; growing it from a default box could
            // take in space where the model has no point.
            if (!any) out = {p, Vec3{}};
            out.encapsulate(p);
            any = true;
        }
        return true;
    });
    return any;
}

// Radius of a wheel from its own mesh (or the first one below it), at its world scale; 0 without one.
float meshRadius(GameObject& wheel) {
    MeshFilter* mf = wheel.getComponent<MeshFilter>();
    if (!mf || !mf->mesh()) mf = wheel.getComponentInChildren<MeshFilter>(true);
    if (!mf || !mf->mesh() || mf->mesh()->positions.empty()) return 0;
    Vec3 size = scale(mf->mesh()->bounds().size, mf->transform().lossyScale());
    // The tread spans the two largest axes; the smallest is the width.
    float a = std::fabs(size.x), b = std::fabs(size.y), c = std::fabs(size.z);
    // Sorting out the axes by size means the wheel may be modelled along any of them, and fabs
    // above copes with a mirrored scale. Sizes 1.0, 0.96 and 0.3 leave 1.0 and 0.96 as the two
    // diameters, and a quarter of their sum is a radius of 0.49.
    float largest = std::max({a, b, c});
    float middle = a + b + c - largest - std::min({a, b, c});
    return 0.25f * (largest + middle);
}

// A lone group is passed as both front and rear, so any choice but None takes it.
bool takes(VehicleAxles axles, bool front, bool rear) {
    return axles == VehicleAxles::All || (axles == VehicleAxles::Front && front) || (axles == VehicleAxles::Rear && rear);
}

GameObject* childAt(GameObject& root, const char* name, Vec3 localPosition) {
    GameObject* g = root.scene().createObject(name, &root);
    g->transform().setLocalPosition(localPosition);
    return g;
}

}  // namespace

VehicleController* VehicleSetup::run() {
    GameObject& root = gameObject();
    auto* controller = root.getComponent<VehicleController>();
    if (!controller) controller = root.addComponent<VehicleController>();
    controller->configure(preset);
    controller->sound().makeSources(root);
    addBody(*controller);
    addWheels(*controller);
    addExhaust();
    addModules(*controller);
    if (!root.getComponent<LightsManager>()) root.addComponent<LightsManager>();
    addOptions();
    root.setTag("Vehicle");
    return controller;
}

void VehicleSetup::addBody(VehicleController&) {
    GameObject& root = gameObject();
    auto* rb = root.getComponent<Rigidbody>();
    if (!rb) rb = root.addComponent<Rigidbody>();
    rb->setMass(preset.mass);
    bool solid = false;
    // Triggers do not stop anything, so a model that has just trigger colliders still gets a box
    // below.
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) solid = solid || !c->isTrigger();
    Vec3 middle;
    int n = 0;
    for (auto& w : wheels)
        if (GameObject* wo = w.get()) {
            middle += root.transform().inverseTransformPoint(wo->transform().position());
            ++n;
        }
    // Without wheels the middle stays at the root's origin, and the preset's centre of mass is
    // then measured from there.
    if (n) middle = middle / float(n);
    rb->setCenterOfMass(middle + preset.centerOfMass);
    if (solid) return;
    Bounds b;
    // With no mesh to measure, a box 2 m wide, 1 m high and 4 m long is centred one metre above
    // the middle of the wheels.
    if (!modelBounds(root, wheels, b)) b = {middle + Vec3{0, 1.0f, 0}, {2.0f, 1.0f, 4.0f}};
    root.addComponent<BoxCollider>()->fitToBounds(b);
}

void VehicleSetup::addWheels(VehicleController& controller) {
    GameObject& root = gameObject();
    const VehicleWheelSettings& s = preset.wheels;
    std::vector<WheelController*> list;
    for (auto& w : wheels) {
        GameObject* wo = w.get();
        if (!wo) continue;
        // The controller's object hangs directly on the root, however deep the wheel lies in the
        // model, so the wheel's world position is converted to the root's frame. groupWheels
        // depends on this, as it compares local positions.
        GameObject* g = childAt(root, (wo->name() + kWheelControllerSuffix).c_str(),
                                root.transform().inverseTransformPoint(wo->transform().position()));
        auto* wc = g->addComponent<WheelController>();
        float r = meshRadius(*wo);
        // The measured radius wins; the preset's serves when the wheel has no usable mesh.
        wc->setRadius(r > 0 ? r : s.radius);
        wc->setSpringMaxForce(s.springMaxForce);
        wc->setSpringMaxLength(s.springMaxLength);
        wc->setDamper(s.damper);
        wc->setCamber(s.camber);
        wc->setFriction(s.friction);
        wc->setRollingResistance(s.rollingResistance);
        wc->setAntiRoll(s.antiRoll);
        wc->sphereCast = s.sphereCast;
        wc->setWheelObject(wo);
        list.push_back(wc);
    }
    groupWheels(controller, list);
    VehicleEffects& fx = controller.effects();
    // Entries of an earlier set-up would pair smoke with the wrong controllers.
    fx.tyreSmoke.clear();
    for (WheelController* wc : list) {
        GameObject* smoke = childAt(wc->gameObject(), "TyreSmoke", {0, -wc->radius(), 0});
        auto* ps = smoke->addComponent<ParticleSystem>();
        // Smoke waits for VehicleEffects::update, which starts it when the wheel slips.
        ps->playOnAwake = false;
        fx.tyreSmoke.push_back({wc, ps});
    }
}

// Groups are numbered in the order their first wheel appears in the list, not by position. Group 0
// is the one that steers, so the wheel list has to begin with a steered wheel.
void VehicleSetup::groupWheels(VehicleController& controller, const std::vector<WheelController*>& list) {
    std::vector<WheelGroup>& groups = controller.wheelGroups();
    groups.clear();
    for (WheelController* wc : list) {
        float z = wc->transform().localPosition().z;
        // The distance is taken to the wheel that opened the group, so a group cannot creep along
        // the vehicle. With a tolerance of 0.3, wheels at 0, 0.25 and 0.5 give two groups: the
        // second joins the first, the third opens its own.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const WheelGroup& g) {
            return std::fabs(g.longitudinalPosition - z) <= preset.axleTolerance;
        });
        if (it == groups.end()) {
            groups.push_back({});
            // push_back may move the array and invalidate iterators, so the position is taken
            // afresh.
            it = groups.end() - 1;
            it->longitudinalPosition = z;
        }
        it->wheels.push_back(wc);
    }
    const VehicleAxleSettings& axles = preset.axles;
    float first = 0, last = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        float z = groups[i].longitudinalPosition;
        first = i == 0 ? z : std::max(first, z);
        last = i == 0 ? z : std::min(last, z);
    }
    // Halfway between the outermost groups, not their average: groups at 3, -1 and -2 give 0.5, so
    // the first is front and the other two are rear.
    float middle = 0.5f * (first + last);
    for (size_t i = 0; i < groups.size(); ++i) {
        WheelGroup& g = groups[i];
        g.steerCoefficient = i == 0 ? 1.0f : 0.0f;
        bool alone = groups.size() == 1;
        // A group exactly on the middle of several is neither front nor rear, and just All takes
        // it.
        bool front = alone || g.longitudinalPosition > middle, rear = alone || g.longitudinalPosition < middle;
        g.drive = takes(axles.drive, front, rear);
        g.brake = takes(axles.brake, front, rear);
        g.handbrake = takes(axles.handbrake, front, rear);
        // Anti-roll bars join the outermost pair inwards (left to right).
        std::vector<WheelController*> byX;
        for (auto& w : g.wheels) byX.push_back(w.get());
        std::sort(byX.begin(), byX.end(), [](WheelController* a, WheelController* b) {
            return a->transform().localPosition().x < b->transform().localPosition().x;
        });
        // Four wheels pair as 0 with 3 and 1 with 2. With an odd number the middle one gets no
        // partner here.
        for (size_t k = 0; k < byX.size() / 2; ++k) {
            byX[k]->antiRollPartner = byX[byX.size() - 1 - k];
            byX[byX.size() - 1 - k]->antiRollPartner = byX[k];
        }
    }
}

void VehicleSetup::addExhaust() {
    // An exhaust object found in the model stays where it is; the preset's position is for a newly
    // made one.
    if (!preset.hasExhaust) return;
    GameObject& root = gameObject();
    GameObject* found = nullptr;
    root.walk(
        [&](GameObject& g) {
            if (&g != &root && g.name() == kExhaustName) found = &g;
            return found == nullptr;
        },
        true);
    if (!found) found = childAt(root, kExhaustName, preset.exhaustPosition);
    auto* ps = found->getComponent<ParticleSystem>();
    if (!ps) ps = found->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // playOnAwake does not halt a system that is already running, so it is stopped as well.
    ps->stop(true);
}

void VehicleSetup::addModules(VehicleController& controller) {
    GameObject& root = gameObject();
    VehicleModuleManager& m = controller.modules();
    const VehicleModuleSettings& s = preset.module;
    if (s.kind == VehicleModuleKind::TrailerHitch) {
        // emplace replaces an earlier hitch with a fresh one, so the point and range have to be
        // set after it.
        m.hitch.emplace();
        m.hitch->attachmentPoint = childAt(root, kHitchPointName, s.pointOffset);
        // A negative range becomes 0.
        m.hitch->range = std::max(0.0f, s.range);
    } else if (s.kind == VehicleModuleKind::Trailer) {
        m.trailer.emplace();
        m.trailer->attachmentPoint = childAt(root, kTrailerPointName, s.pointOffset);
    }
}

void VehicleSetup::addOptions() {
    GameObject& root = gameObject();
    if (addEnterExitPoints) childAt(root, kEnterExitName, preset.driverDoorPosition);
    if (!addCamera) return;
    // Made without a parent, so the camera is not carried along by the vehicle's transform;
    // FollowCamera gets the root as its target instead.
    GameObject* cam = root.scene().createObject(kCameraName);
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->addComponent<FollowCamera>()->target = &root;
    // Starts 5 m up and 14 m behind in the vehicle's own frame, so it is behind the vehicle
    // whichever way that faces.
    cam->transform().setPosition(root.transform().transformPoint({0, 5, -14}));
}

}  // namespace engine
