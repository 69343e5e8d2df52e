#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Casts stop here when given no limit (metres).
constexpr float kLongestCast = 100000.0f;

float castLength(float maxDistance) { return std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : kLongestCast; }

// What a cast may report: layers, triggers and a body whose colliders are skipped.
struct QueryFilter {
    uint32_t mask;
    TriggerQuery triggers;
    const Rigidbody* ignoredBody;
};

// Whether any collider of the object may be reported to a query with this filter.
bool objectMayMatch(const btCollisionObject* o, const QueryFilter& f) {
    if (o->getUserIndex() == KindBody) {
        auto* b = static_cast<const BodyState*>(o->getUserPointer());
        return b->owner != f.ignoredBody && (b->layers & f.mask) != 0;
    }
    if (o->getUserIndex() == KindCollider) {
        auto* c = static_cast<const ColliderState*>(o->getUserPointer());
        if (f.ignoredBody && c->body && c->body->owner == f.ignoredBody) return false;
        return ((f.mask >> c->layer) & 1u) != 0;
    }
    return false;
}

int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayCallback : btCollisionWorld::RayResultCallback {
    const WorldImpl& w;
    QueryFilter filter;
    ColliderState* hitCollider = nullptr;
    btVector3 normal;
    RayCallback(const WorldImpl& world, QueryFilter f) : w(world), filter(f) {
        // Bullet's default ray against a convex shape is approximate: centimetres off on a large box, which a
        // wheel resting on it feels as noise. The GJK cast is exact to a fraction of a millimetre.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderState* c = w.resolve(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
        if (!c || !w.acceptsQuery(*c, filter.mask, filter.triggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hitCollider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const WorldImpl& w;
    QueryFilter filter;
    ColliderState* hitCollider = nullptr;
    btVector3 normal, point;
    SweepCallback(const WorldImpl& world, QueryFilter f) : w(world), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderState* c = w.resolve(r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
        if (!c || !w.acceptsQuery(*c, filter.mask, filter.triggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hitCollider = c;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const WorldImpl& w;
    const btCollisionObject* probe;
    uint32_t mask;
    TriggerQuery triggers;
    std::vector<Collider*> found;
    OverlapCallback(const WorldImpl& world, const btCollisionObject* p, uint32_t m, TriggerQuery t)
        : w(world), probe(p), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), {mask, triggers, nullptr});
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        ColliderState* c = w.resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                     probeFirst ? index1 : index0);
        if (c && w.acceptsQuery(*c, mask, triggers) && std::find(found.begin(), found.end(), c->owner) == found.end())
            found.push_back(c->owner);
        return 0;
    }
};

RaycastHit makeHit(ColliderState& c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = c.owner;
    hit.rigidbody = c.body ? c.body->owner : nullptr;
    return hit;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<WorldImpl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

void PhysicsWorld::lateFrame() { impl_->interpolate(); }

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->world->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world->setGravity(toBt(g));
    for (auto& b : impl_->bodies) b->body->activate();
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    uint32_t* m = impl_->matrix;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    impl_->setLayerMatrixChanged();
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !impl_->meets(a, b);
}

uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? impl_->matrix[layer] : 0;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           TriggerQuery triggers, const Rigidbody* ignoredBody) {
    impl_->flush();
    Vec3 dir = direction.normalized();
    float length = castLength(maxDistance);
    if (dir.sqrLength() == 0 || length <= 0) return false;
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    RayCallback cb(*impl_, {layerMask, triggers, ignoredBody});
    impl_->world->rayTest(from, to, cb);
    if (!cb.hitCollider) return false;
    float f = cb.m_closestHitFraction;
    hit = makeHit(*cb.hitCollider, origin + dir * (length * f), fromBt(cb.normal), length * f);
    return true;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, TriggerQuery triggers, const Rigidbody* ignoredBody) {
    impl_->flush();
    Vec3 dir = direction.normalized();
    float length = castLength(maxDistance);
    if (dir.sqrLength() == 0 || length <= 0 || radius <= 0) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
    SweepCallback cb(*impl_, {layerMask, triggers, ignoredBody});
    impl_->world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hitCollider) return false;
    hit = makeHit(*cb.hitCollider, fromBt(cb.point), fromBt(cb.normal), length * cb.m_closestHitFraction);
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
    impl_->flush();
    if (radius <= 0) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb(*impl_, &probe, layerMask, triggers);
    impl_->world->contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
