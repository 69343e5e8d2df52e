#pragma once
// Small builders for physics tests: boxes, bodies, a flat ground mesh and a trigger journal.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace physics_test {

using namespace engine;

// Records "self<other" for every enter and "self>other" for every exit.
struct TriggerJournal {
    std::vector<std::string> events;
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e ? 1 : 0;
        return n;
    }
};

class TriggerLog : public Component {
public:
    TriggerJournal* journal = nullptr;
    void onTriggerEnter(Collider& other) override { note("<", other); }
    void onTriggerExit(Collider& other) override { note(">", other); }

private:
    void note(const char* what, Collider& other) {
        if (journal) journal->events.push_back(gameObject().name() + what + other.gameObject().name());
    }
};

inline BoxCollider* addBox(GameObject& g, Vec3 size, bool trigger = false) {
    auto* box = g.addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
    return box;
}

inline GameObject* boxObject(Scene& s, const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                             GameObject* parent = nullptr) {
    GameObject* g = s.createObject(name, parent);
    if (parent)
        g->transform().setLocalPosition(position);
    else
        g->transform().setPosition(position);
    addBox(*g, size, trigger);
    return g;
}

inline Rigidbody* dynamicBox(Scene& s, const std::string& name, Vec3 position, Vec3 size, float mass = 1) {
    GameObject* g = boxObject(s, name, position, size);
    auto* rb = g->addComponent<Rigidbody>();
    rb->setMass(mass);
    return rb;
}

// A flat square grid in the XZ plane, `cells` by `cells`, one metre per cell before scaling, centred on 0.
inline std::shared_ptr<Mesh> gridMesh(int cells, float bump = 0.0f) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "grid";
    float half = cells * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh->positions.push_back({x - half, bump * float((x * 7 + z * 13) % 5) / 5.0f, z - half});
    auto at = [&](int x, int z) { return uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Wound so the faces look up (+Y) in our left-handed space.
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return mesh;
}

inline GameObject* groundMesh(Scene& s, int cells, Vec3 scale = Vec3::one()) {
    GameObject* g = s.createObject("Mapa");
    g->transform().setLocalScale(scale);
    g->addComponent<MeshFilter>(gridMesh(cells));
    g->addComponent<MeshCollider>();
    return g;
}

}  // namespace physics_test
