/*
 * Turns a trailer's wheel objects into working suspension. At start the wheels are gathered by
 * name, then wheel colliders are made for them on objects of their own, sized from the wheel
 * meshes. Each physics step sets the brake torque on the colliders and copies their poses back to
 * the wheel objects, so the visible wheels follow the suspension.
 */
#include "game/freight/TrailerPhysics.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using engine::GameObject;

namespace {

std::string lower(std::string s) {
    // tolower needs a value in the unsigned char range; a negative plain char, as accented names
    // can hold, would be undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Half the height of the wheel renderer's world box; 0.35 without a renderer or mesh.
float radiusOf(GameObject& wheel) {
    auto* filter = wheel.getComponent<engine::MeshFilter>();
    if (!wheel.getComponent<engine::MeshRenderer>() || !filter || !filter->mesh() || filter->mesh()->positions.empty())
        return TrailerPhysics::kDefaultRadius;
    engine::Bounds b = filter->mesh()->bounds();
    float low = 0, high = 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 takes max x, min y and max z. All eight are tried
        // because on a rotated wheel the highest point can be any of them.
        engine::Vec3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
        float y = wheel.transform().transformPoint(corner).y;
        low = i == 0 ? y : std::min(low, y);
        high = i == 0 ? y : std::max(high, y);
    }
    // World heights from 0.1 to 1.1 give a radius of 0.5.
    return 0.5f * (high - low);
}

}  // namespace

void TrailerPhysics::start() {
    rb = getComponent<engine::Rigidbody>();
    if (rb) rb->setMass(mass);
    // Must run before the colliders exist: the names of their "WheelCollider_" objects also
    // contain "wheel" once lower-cased, so they would be gathered as wheels.
    findWheels();
    CriarWheelColliders();
}

void TrailerPhysics::findWheels() {
    wheelVisuals.clear();
    GameObject& self = gameObject();
    self.walk(
        [&](GameObject& g) {
            if (&g != &self && lower(g.name()).find("wheel") != std::string::npos) wheelVisuals.emplace_back(&g);
            return true;
        },
        false);
}

void TrailerPhysics::CriarWheelColliders() {
    for (auto& old : wheelColliders)
        if (engine::WheelCollider* w = old.get()) scene().destroy(&w->gameObject());
    wheelColliders.clear();
    for (auto& visual : wheelVisuals) {
        GameObject* wheel = visual.get();
        if (!wheel) continue;
        // Hangs from the trailer, not from the wheel, because fixedUpdate moves the wheel to the
        // collider's pose.
        GameObject* g = scene().createObject(kColliderPrefix + wheel->name(), &gameObject());
        g->transform().setPositionAndRotation(wheel->transform().position(), wheel->transform().rotation());
        auto* w = g->addComponent<engine::WheelCollider>();
        w->setRadius(radiusOf(*wheel));
        w->suspensionDistance = suspensionDistance;
        w->suspensionSpring = spring;
        w->suspensionDamper = damper;
        w->targetPosition = 0;
        w->mass = kWheelMass;
        wheelColliders.emplace_back(w);
    }
}

void TrailerPhysics::fixedUpdate() {
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        engine::WheelCollider* w = wheelColliders[i].get();
        if (!w) continue;
        w->brakeTorque = aplicarFreio ? brakeTorque : 0;
        GameObject* visual = i < wheelVisuals.size() ? wheelVisuals[i].get() : nullptr;
        if (!visual) continue;
        engine::Vec3 at;
        engine::Quat turn;
        w->getWorldPose(at, turn);
        visual->transform().setPositionAndRotation(at, turn);
    }
}

void TrailerPhysics::ConfigurarRigidbody() {
    auto* body = getComponent<engine::Rigidbody>();
    if (!body) body = gameObject().addComponent<engine::Rigidbody>();
    rb = body;
    body->setMass(mass);
    body->setLinearDamping(0.1f);
    body->setAngularDamping(0.5f);
    body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
    body->setCollisionDetection(engine::CollisionDetection::Continuous);
    // Holds the rotation about X and Z, leaving only the turn about Y.
    body->setFreezeRotation(true, false, true);
    body->setCenterOfMass({0, -0.5f, 0});
    // Works from the wheels gathered earlier in wheelVisuals; it does not search again.
    CriarWheelColliders();
}

}  // namespace game
