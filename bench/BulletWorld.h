#pragma once
// A plain Bullet world for the floors of the physics and vehicle benchmarks, owning the bodies it adds.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace bench {

// An engine mesh as a Bullet triangle mesh shape, owning the arrays the shape reads.
struct BulletMesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    explicit BulletMesh(const engine::Mesh& mesh) {
        for (engine::Vec3 p : mesh.positions) vertices.insert(vertices.end(), {p.x, p.y, p.z});
        for (uint32_t i : mesh.indices) indices.push_back(int(i));
        array = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(),
                                                             int(3 * sizeof(int)), int(vertices.size() / 3),
                                                             vertices.data(), int(3 * sizeof(btScalar)));
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    }
};

struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Static shapes keep their boxes until moved, as in our layer.
        world.setForceUpdateAllAabbs(false);
    }
    ~BulletWorld() { removeAll(); }
    // Call first in a derived destructor whose members own the shapes.
    void removeAll() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
        objects.clear();
    }
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Mass 0: the usual static body.
    btRigidBody* addBody(float mass, btCollisionShape* shape, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(body));
        return raw;
    }
};

}  // namespace bench
