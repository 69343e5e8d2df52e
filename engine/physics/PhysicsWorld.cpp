/*
 * Answers ray, sweep and overlap queries against the scene's Bullet world, and passes stepping,
 * gravity and layer settings on to WorldImpl. Queries flush WorldImpl before they touch the Bullet
 * world, then run a test with a callback. The callback filters twice: objectMayMatch drops whole
 * objects early, then acceptsQuery judges the one collider that resolve finds for the hit. Casts
 * keep the nearest hit as a fraction of the path, which makeHit's callers turn into metres;
 * overlaps gather a list with one entry per collider.
 */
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

// An infinite or NaN limit becomes kLongestCast. A negative one becomes 0, which the casts answer
// with no hit.
float castLength(float maxDistance) { return std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : kLongestCast; }

// Whether any collider of the object may be reported to a query with this filter.
bool objectMayMatch(const btCollisionObject* o, const QueryFilter& f) {
    if (o->getUserIndex() == KindBody) {
        auto* b = static_cast<const BodyState*>(o->getUserPointer());
        // One match between the body's layers and the mask is enough here. The collider that is
        // really hit may be on another layer, so the callbacks still have to ask acceptsQuery.
        return b->owner != f.ignoredBody && (b->layers & f.mask) != 0;
    }
    if (o->getUserIndex() == KindCollider) {
        auto* c = static_cast<const ColliderState*>(o->getUserPointer());
        // A collider with a collision object of its own can still belong to a body, so the ignored
        // body has to be checked here as well.
        if (f.ignoredBody && c->body && c->body->owner == f.ignoredBody) return false;
        // Layer 3 with mask 0b1000 shifts down to 1 and passes; with mask 0b0100 it gives 0 and is
        // dropped.
        return ((f.mask >> c->layer) & 1u) != 0;
    }
    return false;
}

// For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info
// there is no child to name, hence -1.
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
    // Bullet takes the returned fraction as the new limit of the ray. A rejected hit returns the
    // old limit, so the ray goes on through a filtered collider to what lies behind it. With hits
    // at 0.6, 0.3 and 0.5 in that order, the first two are taken and the third is dropped. Bullet
    // promises no order, so the comparison is needed.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderState* c = w.resolve(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
        if (!c || !w.acceptsQuery(*c, filter.mask, filter.triggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hitCollider = c;
        // A normal given in the object's frame only needs the object's rotation to become a world
        // normal; its position plays no part.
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
    // Follows the same nearest-hit rule as RayCallback, but also keeps the contact point. A ray's
    // point can be worked out from its fraction, while a swept shape touches somewhere on its
    // surface, away from the path of its centre.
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

// Collects the colliders touching a probe object, each with its deepest contact.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const WorldImpl& w;
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<OverlapHit> found;
    OverlapCallback(const WorldImpl& world, const btCollisionObject* p, QueryFilter f)
        : w(world), probe(p), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs that are close but apart, with a positive distance. Zero
        // counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The probe can come as either of the two objects. This decides which side is the
        // collider, which child index belongs to it and which way the normal has to be turned to
        // push the probe out.
        bool probeFirst = w0->getCollisionObject() == probe;
        ColliderState* c = w.resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                     probeFirst ? index1 : index0);
        if (!c || !w.acceptsQuery(*c, filter.mask, filter.triggers)) return 0;
        // The normal on the second object points towards the first one.
        Vec3 out = fromBt(cp.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
        // A distance of -0.02 means the shapes overlap by 0.02 m.
        float depth = -cp.getDistance();
        // One collider can give several contacts, for instance one for each triangle touched. The
        // first makes the entry and a deeper one replaces its direction and depth together, so the
        // two belong to the same contact.
        auto it = std::find_if(found.begin(), found.end(), [&](const OverlapHit& h) { return h.collider == c->owner; });
        if (it == found.end())
            found.push_back({c->owner, out.normalized(), depth});
        else if (depth > it->depth)
            *it = {c->owner, out.normalized(), depth};
        return 0;
    }
};

// A Bullet capsule (along its local Y) and the rotation that lays it from point1 to point2.
struct CapsuleProbe {
    btCapsuleShape shape;
    btTransform pose;
    // Bullet's capsule height is the distance between the end sphere centres, without the caps:
    // points 1 m apart with radius 0.5 make a capsule 2 m long.
    CapsuleProbe(Vec3 p1, Vec3 p2, float radius) : shape(radius, (p2 - p1).length()) {
        Vec3 axis = p2 - p1;
        // Points that coincide give no direction to turn to. The height is then about zero and the
        // capsule is in effect a sphere, so identity will do.
        Quat q = axis.sqrLength() > 1e-12f ? Quat::fromToRotation(Vec3::up(), axis) : Quat::identity();
        pose = toBt((p1 + p2) * 0.5f, q);
    }
};

RaycastHit makeHit(ColliderState& c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = c.owner;
    // A collider without a body is still a valid hit; its rigidbody is null.
    hit.rigidbody = c.body ? c.body->owner : nullptr;
    return hit;
}

// Hands each broadphase candidate of a swept shape on to the exact sweep against it, as Bullet's own sweep
// does.
struct ShapeSweep : btBroadphaseRayCallback {
    const btConvexShape& shape;
    btTransform from, to;
    btCollisionWorld::ConvexResultCallback& result;
    // Fills in the ray data that the broadphase reads from its callback. An axis without travel
    // gets a huge inverse in place of a division by zero. A travel of (0, 0, -4) gives direction
    // (0, 0, -1), inverse -1 and sign 1 on z, and m_lambda_max 4, the length of the path.
    ShapeSweep(const btConvexShape& s, const btTransform& f, const btTransform& t,
               btCollisionWorld::ConvexResultCallback& r)
        : shape(s), from(f), to(t), result(r) {
        btVector3 travel = to.getOrigin() - from.getOrigin();
        btVector3 dir = travel.fuzzyZero() ? btVector3(0, 0, 0) : travel.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(travel);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can come nearer than a hit at the start.
        if (result.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The broadphase only compares boxes, so the filter runs before the costly exact sweep.
        // objectQuerySingle reports its hits to result, which lowers m_closestHitFraction for the
        // candidates that follow.
        if (result.needsCollision(o->getBroadphaseHandle()))
            btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(), o->getWorldTransform(),
                                                result, 0);
        return true;
    }
};

bool sweep(WorldImpl& w, const btConvexShape& shape, const btTransform& from, Vec3 direction, RaycastHit& hit,
                         float maxDistance, const QueryFilter& filter) {
    w.flush();
    Vec3 dir = direction.normalized();
    float length = castLength(maxDistance);
    // Without a direction or a length there is no path. The caller's hit is left as it was, as on
    // every miss.
    if (dir.sqrLength() == 0 || length <= 0) return false;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + toBt(dir * length));
    SweepCallback cb(w, filter);
    // Bullet's convexSweepTest, less its bound of the shape's turning on the way, which it works out through
    // an axis-angle every cast: the shape keeps its rotation here, so the bound is its own box so turned.
    btVector3 shapeMin, shapeMax;
    // The transform has the rotation but no position, because rayTest wants the box relative to
    // the moving centre.
    shape.getAabb(btTransform(from.getBasis()), shapeMin, shapeMax);
    ShapeSweep candidates(shape, from, to, cb);
    w.world->getBroadphase()->rayTest(from.getOrigin(), to.getOrigin(), candidates, shapeMin, shapeMax);
    if (!cb.hitCollider) return false;
    // The distance is how far the shape travelled, not how far the contact point is from the
    // start: a length of 10 and a fraction of 0.25 give 2.5 m.
    hit = makeHit(*cb.hitCollider, fromBt(cb.point), fromBt(cb.normal), length * cb.m_closestHitFraction);
    return true;
}

std::vector<OverlapHit> overlap(WorldImpl& w, btCollisionShape& shape, const btTransform& pose,
                                              const QueryFilter& filter) {
    w.flush();
    // The probe is not added to the world and only borrows the shape, so both can live on the
    // stack for the length of the call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(w, &probe, filter);
    w.world->contactTest(&probe, cb);
    return cb.found;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<WorldImpl>(scene)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

void PhysicsWorld::lateFrame() { impl_->interpolate(); }

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->world->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world->setGravity(toBt(g));
    for (auto& b : impl_->bodies) b->body->activate();
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    // Layers outside 0 to 31 are ignored: they would index past the matrix and shift by more bits
    // than the mask has.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    uint32_t* m = impl_->matrix;
    if (ignore) {
        // The matrix is kept symmetric, so both rows change together. Ignoring layers 2 and 5
        // clears bit 5 of row 2 and bit 2 of row 5. Writing one row alone would make the answer
        // depend on the order of the pair.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // The rows were edited in place, so WorldImpl has to be told of the change.
    impl_->setLayerMatrixChanged();
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    // An invalid layer counts as not ignored here, while layerCollisionMask gives it an empty
    // mask.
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
    // The point is worked out along the ray from the fraction: with a length of 20 and a fraction
    // of 0.25 it lies 5 m from the origin.
    hit = makeHit(*cb.hitCollider, origin + dir * (length * f), fromBt(cb.normal), length * f);
    return true;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, TriggerQuery triggers, const Rigidbody* ignoredBody) {
    if (radius <= 0) return false;
    btSphereShape sphere(radius);
    // A sphere looks the same however it is turned, so identity is enough.
    return sweep(*impl_, sphere, toBt(origin, Quat::identity()), direction, hit, maxDistance,
                 {layerMask, triggers, ignoredBody});
}

bool PhysicsWorld::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                               float maxDistance, uint32_t layerMask, TriggerQuery triggers,
                               const Rigidbody* ignoredBody) {
    if (radius <= 0) return false;
    // The sweep borrows this shape and pose, so the probe has to stay alive until it returns.
    CapsuleProbe capsule(point1, point2, radius);
    return sweep(*impl_, capsule.shape, capsule.pose, direction, hit, maxDistance, {layerMask, triggers, ignoredBody});
}


std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
    if (radius <= 0) return {};
    btSphereShape sphere(radius);
    std::vector<Collider*> out;
    // The list already has one entry per collider, so dropping direction and depth leaves no
    // duplicates. The null means that no body is ignored.
    for (const OverlapHit& h : overlap(*impl_, sphere, toBt(center, Quat::identity()), {layerMask, triggers, nullptr}))
        out.push_back(h.collider);
    return out;
}

std::vector<OverlapHit> PhysicsWorld::overlapCapsule(Vec3 point1, Vec3 point2, float radius, uint32_t layerMask,
                                                     TriggerQuery triggers, const Rigidbody* ignoredBody) {
    if (radius <= 0) return {};
    CapsuleProbe capsule(point1, point2, radius);
    return overlap(*impl_, capsule.shape, capsule.pose, {layerMask, triggers, ignoredBody});
}


}  // namespace engine
