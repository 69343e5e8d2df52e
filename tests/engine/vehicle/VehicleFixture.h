#pragma once
// Builders for vehicle tests: truck and trailer models of plain boxes, flat and sloped ground, and the set-up.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"
#include "engine/vehicle/WheelController.h"
#include "tests/common/TestWorld.h"

namespace vehicle_test {

using namespace engine;

// A box mesh (only its bounds matter to the vehicle layer).
inline std::shared_ptr<Mesh> boxMesh(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) mesh->positions.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    mesh->indices = {0, 1, 2, 1, 3, 2};
    return mesh;
}

struct WheelSpot {
    const char* name;
    Vec3 position;  // in the model's frame
};

// Wheel centres 0.5 m above the model's origin, so the model stands on the ground at its origin.
inline std::vector<WheelSpot> eightWheels() {
    return {{"FL", {-1.0f, 0.5f, 3.0f}},  {"FR", {1.0f, 0.5f, 3.0f}},   {"FL1", {-1.0f, 0.5f, 1.6f}},
            {"FR1", {1.0f, 0.5f, 1.6f}},  {"RL", {-1.0f, 0.5f, -1.2f}}, {"RR", {1.0f, 0.5f, -1.2f}},
            {"RL1", {-1.0f, 0.5f, -2.6f}}, {"RR1", {1.0f, 0.5f, -2.6f}}};
}

inline std::vector<WheelSpot> fourWheels() {
    return {{"FL", {-1.0f, 0.5f, 2.5f}}, {"FR", {1.0f, 0.5f, 2.5f}}, {"RL", {-1.0f, 0.5f, -2.0f}}, {"RR", {1.0f, 0.5f, -2.0f}}};
}

// A model: a body mesh "Cabine" above the wheels and one wheel object (a 1 m tyre) per spot; right-hand wheels
// are modelled turned half round, as mirrored wheels are.
inline GameObject* model(Scene& s, const std::string& name, const std::vector<WheelSpot>& spots, Vec3 at,
                         float length = 7.0f, Vec3 bodyCenter = {0, 1.8f, 0}, Vec3 bodySize = {2.4f, 1.6f, 0}) {
    GameObject* root = s.createObject(name);
    root->transform().setPosition(at);
    GameObject* body = s.createObject("Cabine", root);
    body->transform().setLocalPosition(bodyCenter);
    bodySize.z = bodySize.z > 0 ? bodySize.z : length;
    body->addComponent<MeshFilter>(boxMesh(bodySize));
    for (const WheelSpot& w : spots) {
        GameObject* g = s.createObject(w.name, root);
        g->transform().setLocalPosition(w.position);
        if (w.position.x > 0) g->transform().setLocalRotation(Quat::euler(0, 180, 0));
        g->addComponent<MeshFilter>(boxMesh({0.35f, 1.0f, 1.0f}));
    }
    return root;
}

inline std::vector<Ref<GameObject>> wheelObjects(GameObject& root, const std::vector<WheelSpot>& spots) {
    std::vector<Ref<GameObject>> out;
    for (const WheelSpot& w : spots) out.push_back(root.find(w.name));
    return out;
}

inline VehicleController* setUp(GameObject& root, const VehiclePreset& preset, const std::vector<WheelSpot>& spots) {
    auto* setup = root.addComponent<VehicleSetup>();
    setup->preset = preset;
    setup->wheels = wheelObjects(root, spots);
    setup->addCamera = false;
    setup->addEnterExitPoints = false;
    return setup->run();
}

// A square of ground `size` metres wide, `cells` by `cells` quads, flat at y = 0.
inline std::shared_ptr<Mesh> groundMesh(float size, int cells = 8) {
    auto mesh = std::make_shared<Mesh>();
    float step = size / float(cells), half = size * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) mesh->positions.push_back({x * step - half, 0, z * step - half});
    auto at = [&](int x, int z) { return uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1),
                                                       at(x + 1, z + 1)});
    return mesh;
}

// Ground (a triangle mesh, as maps are) through the origin, tilted about X so that it rises `slopePercent`
// per 100 m along +Z.
inline GameObject* ground(Scene& s, float slopePercent = 0, float size = 400) {
    GameObject* g = s.createObject("Chao");
    float degrees = std::atan(slopePercent / 100.0f) * kRad2Deg;
    g->transform().setRotation(Quat::euler(-degrees, 0, 0));
    g->addComponent<MeshFilter>(groundMesh(size));
    g->addComponent<MeshCollider>();
    return g;
}

// A flat box of ground, its top at y = 0 (floors and test grounds are often boxes).
inline GameObject* boxGround(Scene& s, float size = 400) {
    GameObject* g = s.createObject("Chao");
    g->transform().setPosition({0, -1, 0});
    g->addComponent<BoxCollider>()->setSize({size, 2, size});
    return g;
}

inline VehiclePreset truckPreset(float mass, float springForce, float powerKw = 80) {
    VehiclePreset p = VehiclePreset::heavyTruck();
    p.mass = mass;
    p.wheels.springMaxForce = springForce;
    p.engine.maxPowerKw = powerKw;
    p.engine.starterDuration = 0.5f;
    p.hasExhaust = false;
    p.module.kind = VehicleModuleKind::None;
    return p;
}

// A tractor whose cab stands ahead of its hitch (the model's origin), so a trailer's nose fits above the frame.
inline GameObject* tractor(Scene& s, Vec3 at) {
    return model(s, "Caminhao", fourWheels(), at, 3.5f, {0, 1.8f, 1.75f});
}

// A trailer whose kingpin (the semi-trailer preset's point, 6 m ahead of its origin, 1.3 m up) meets the
// tractor's hitch when the trailer stands 7.6 m behind the tractor; a front axle lets it stand alone.
inline std::vector<WheelSpot> trailerWheels() {
    return {{"FL", {-1, 0.5f, 4.5f}}, {"FR", {1, 0.5f, 4.5f}},  {"FL1", {-1, 0.5f, -3.5f}},
            {"FR1", {1, 0.5f, -3.5f}}, {"RL", {-1, 0.5f, -4.8f}}, {"RR", {1, 0.5f, -4.8f}}};
}

inline GameObject* trailerModel(Scene& s, Vec3 at) {
    return model(s, "Reboque", trailerWheels(), at, 11.6f, {0, 2.5f, 0.5f}, {2.4f, 2.0f, 11.6f});
}

inline VehiclePreset trailerPreset() {
    VehiclePreset p = VehiclePreset::semiTrailer();
    p.centerOfMass = {0, 0.8f, 0};
    return p;
}

constexpr float kStep = 0.02f;  // frame time of the driving tests: one fixed step a frame

// A truck on flat ground, engine running, ready to drive.
struct Road {
    testing_support::TestWorld w{kStep};
    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
    explicit Road(float mass = 8000, float kw = 80, std::vector<WheelSpot> spots = eightWheels(), float spring = 140000) {
        Scene& s = w.scene();
        ground(s, 0, 2000);
        truck = model(s, "Caminhao", spots, {0, 0.3f, -900});
        VehiclePreset p = truckPreset(mass, spring, kw);
        vc = setUp(*truck, p, spots);
        w.runFor(1.0);
        vc->combustionEngine().start();
        w.runFor(1.0);
    }
    float kmh() const { return vc->speed() * 3.6f; }
    // Seconds until the predicate holds, or -1 within the limit.
    float secondsUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return t;
            w.runFrames(1);
        }
        return -1;
    }
};

}  // namespace vehicle_test
