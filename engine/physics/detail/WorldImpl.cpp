/*
 * Runs the simulation on Bullet, carries poses between Transforms and bodies, and turns overlaps
 * into trigger events. Colliders wait in `pending` until flush(); attach() then makes each a child
 * of its body's compound or an object of its own, and detach() undoes that. Changes to a body's
 * colliders or settings set massDirty, and updateMass() later works out mass, centre and shape
 * together. step() holds the fixed order of these calls. Components, states and Bullet objects
 * point at each other with raw pointers, so each is unhooked before it is freed.
 */
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"

namespace engine::physics_detail {

namespace {

// The user index tells which state the user pointer holds. A body answers with the merged masks of
// its solid colliders, a lone collider with its own layer bit and matrix row; anything else keeps
// zero masks.
void objectInfo(const btCollisionObject* o, BodyState*& body, uint32_t& layers, uint32_t& meets) {
    body = nullptr;
    layers = meets = 0;
    if (o->getUserIndex() == KindBody) {
        body = static_cast<BodyState*>(o->getUserPointer());
        layers = body->layers;
        meets = body->meets;
    } else if (o->getUserIndex() == KindCollider) {
        auto* c = static_cast<ColliderState*>(o->getUserPointer());
        body = c->body;
        layers = 1u << c->layer;
        meets = c->world->matrix[c->layer];
    }
}

// Pairs of whole objects: at least one side moves with a body, never a body with itself, and the layers meet.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        BodyState *b0, *b1;
        uint32_t l0, m0, l1, m1;
        objectInfo(static_cast<const btCollisionObject*>(p0->m_clientObject), b0, l0, m0);
        objectInfo(static_cast<const btCollisionObject*>(p1->m_clientObject), b1, l1, m1);
        if (!b0 && !b1) return false;
        if (b0 == b1) return false;
        // Merged masks may pass a pair in which some colliders do not meet: a body on layers 1 and
        // 2 passes if either does. childShapesMeet() then sorts out the children.
        return (l0 & m1) != 0;
    }
};

// Pairs inside compound bodies: each collider keeps its own layer.
bool childShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const ColliderState*>(s0->getUserPointer());
    auto* c1 = static_cast<const ColliderState*>(s1->getUserPointer());
    // A shape without a collider has no layer to test, and the broadphase filter has already
    // passed its object.
    if (!c0 || !c1) return true;
    return c0->world->meets(c0->layer, c1->layer);
}

// The smaller id goes into the high half, so (7, 3) and (3, 7) give the same key whichever side
// Bullet lists first.
uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Asks the component, not the shape, because a mesh collider may have been built as a hull.
bool isMesh(const ColliderState& c) { return dynamic_cast<const MeshCollider*>(c.owner) != nullptr; }

// A trigger only asks whether it overlaps. For a sphere and a box Bullet's default is its general convex test,
// whose penetration search runs every step while one sits inside the other (a kingpin's box in a fifth wheel's
// sphere); a trigger pair of the two takes Bullet's direct sphere-box test instead. Solid pairs keep the default.
btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
struct SwappedSphereBox : btSphereBoxCollisionAlgorithm::CreateFunc {
    SwappedSphereBox() { m_swapped = true; }
} boxSphere;

btCollisionAlgorithmCreateFunc* triggerAlgorithm(const btCollisionObject* o0, const btCollisionObject* o1) {
    // A null result leaves the choice of algorithm to Bullet.
    if (!((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return nullptr;
    int t0 = o0->getCollisionShape()->getShapeType(), t1 = o1->getCollisionShape()->getShapeType();
    if (t0 == SPHERE_SHAPE_PROXYTYPE && t1 == BOX_SHAPE_PROXYTYPE) return &sphereBox;
    if (t0 == BOX_SHAPE_PROXYTYPE && t1 == SPHERE_SHAPE_PROXYTYPE) return &boxSphere;
    return nullptr;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Acts just once per pair: the default callback below finds the algorithm already set and uses
    // it, and the pair keeps it for later steps.
    if (!pair.m_algorithm && dispatcher.needsCollision(o0, o1))
        if (btCollisionAlgorithmCreateFunc* f = triggerAlgorithm(o0, o1)) {
            btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
            btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
            btCollisionAlgorithmConstructionInfo ci;
            ci.m_dispatcher1 = &dispatcher;
            pair.m_algorithm = f->CreateCollisionAlgorithm(ci, &w0, &w1);
        }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

WorldImpl::WorldImpl(Scene& s) : scene(s) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    dispatcher->setNearCallback(&nearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders keep their boxes until we move them.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>();
    // Bullet asks the filter when a pair forms, not in each step, so a layer change takes effect
    // through refreshBroadphaseProxy(), which drops the pairs and lets them form again.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
    // These hooks are global to Bullet and shared by all worlds, so childShapesMeet() finds its
    // world through the collider.
    gCompoundChildShapePairCallback = &childShapesMeet;
    gCompoundCompoundChildShapePairCallback = &childShapesMeet;
}

WorldImpl::~WorldImpl() {
    // Constraints refer to bodies and go first. Clearing the state pointers afterwards lets
    // components that outlive the world see that they are no longer in it.
    for (auto& j : joints)
        if (j->constraint) world->removeConstraint(j->constraint.get());
    for (auto& c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        if (c->owner) c->owner->state_.ptr = nullptr;
    }
    for (auto& b : bodies) {
        world->removeRigidBody(b->body.get());
        b->owner->state_.ptr = nullptr;
    }
    for (auto& j : joints) j->owner->state_.ptr = nullptr;
    for (Collider* c : pending) c->state_.ptr = nullptr;
}

// ---- colliders

void WorldImpl::addCollider(Collider& c) {
    if (c.state_.ptr || std::find(pending.begin(), pending.end(), &c) != pending.end()) return;
    // Only queued: flush() makes the state and shape and looks up the body at that time.
    pending.push_back(&c);
}

void WorldImpl::removeCollider(Collider& c) {
    // A collider that was never flushed has no state, so leaving the queue is all it needs.
    std::erase(pending, &c);
    if (c.state_.ptr) destroyColliderState(*c.state_.ptr);
}

void WorldImpl::rebuildCollider(Collider& c) {
    // The collider must already have a state. The body is looked up between the two calls because
    // detach() still works on the old one.
    ColliderState& cs = *c.state_.ptr;
    detach(cs);
    cs.body = bodyFor(c.gameObject());
    attach(cs);
}

void WorldImpl::flush() {
    if (pending.empty()) return;
    auto list = std::move(pending);
    pending.clear();
    for (Collider* c : list) {
        auto st = std::make_unique<ColliderState>();
        st->owner = c;
        st->world = this;
        // The id stays with the collider while its slot changes when others leave, so trigger
        // pairs are keyed by id.
        st->id = nextColliderId++;
        st->slot = colliders.size();
        st->body = bodyFor(c->gameObject());
        c->state_.ptr = st.get();
        colliders.push_back(std::move(st));
        attach(*colliders.back());
    }
}

void WorldImpl::destroyColliderState(ColliderState& c) {
    detach(c);
    c.owner->state_.ptr = nullptr;
    // Read first, because the move below frees `c`. The last collider fills the gap: with five,
    // removing slot 1 puts the one from slot 4 there. If `c` is the last, the move is onto itself
    // and pop_back() frees it.
    size_t slot = c.slot;
    colliders[slot] = std::move(colliders.back());
    colliders[slot]->slot = slot;
    colliders.pop_back();
}

// Finds the nearest body at or above the object, passing over Rigidbodies that are not in the
// world. Null means the collider stands on its own as a static one.
BodyState* WorldImpl::bodyFor(GameObject& object) const {
    for (GameObject* g = &object; g; g = g->parent())
        if (auto* rb = g->getComponent<Rigidbody>(); rb && rb->state_.ptr) return rb->state_.ptr;
    return nullptr;
}

btTransform WorldImpl::childTransform(const ColliderState& c) const {
    // Bullet puts a body's origin at its centre of mass, so children shift the other way: a
    // collider at y = 1 with the centre at y = 0.4 sits at 0.6 in the compound.
    btTransform shift(btQuaternion::getIdentity(), toBt(-c.body->com));
    return shift * toBt(c.relPosition, c.relRotation) * btTransform(btQuaternion::getIdentity(), toBt(c.offset));
}

btTransform WorldImpl::objectPose(const BodyState& b) const {
    // Steps back from the centre of mass to the object's origin, along the body's own axes.
    return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-b.com));
}

// Expects c.body to be set and reads the trigger flag, layer, scale and parameters afresh. A solid
// collider with a body joins its compound; triggers and static colliders get their own collision
// object.
void WorldImpl::attach(ColliderState& c) {
    Collider& owner = *c.owner;
    GameObject& g = owner.gameObject();
    c.trigger = owner.isTrigger();
    c.layer = g.layer();
    Vec3 scale = g.transform().lossyScale();
    // Whether the body is kinematic is built into the shape here, which is why readdBody()
    // attaches mesh colliders again.
    c.built = buildShape(owner.shapeParams(), scale, c.body && !c.body->owner->isKinematic());
    if (!c.built.shape) return;  // nothing to collide with (a mesh collider without a mesh)
    c.built.shape->setUserPointer(&c);
    // The centre keeps the scale's sign while the shape uses its size: centre x = 1 at scale -2
    // lies at -2.
    c.offset = engine::scale(scale, owner.center());
    if (c.body && !c.trigger) {
        BodyState& b = *c.body;
        relativePose(g, b.owner->gameObject(), c.relPosition, c.relRotation);
        c.childIndex = b.compound.getNumChildShapes();
        b.compound.addChildShape(childTransform(c), c.built.shape.get());
        b.children.push_back(&c);
        b.massDirty = true;
        // The body may be on the empty shape or on a single child's shape. Child indices count in
        // the compound, so it goes back to that; the refresh drops pair algorithms chosen for the
        // old shape.
        if (b.body->getCollisionShape() != &b.compound) {
            b.body->setCollisionShape(&b.compound);
            world->refreshBroadphaseProxy(b.body.get());
        }
        refreshBodyLayers(b);
        world->updateSingleAabb(b.body.get());
        b.body->activate();
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.built.shape.get());
    c.object->setUserIndex(KindCollider);
    c.object->setUserPointer(&c);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.body) {
        // A trigger moving with a body: its own object, placed after every step.
        relativePose(g, c.body->owner->gameObject(), c.relPosition, c.relRotation);
        c.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet skips a pair when both sides are inactive, so this object stays active to be
        // tested against static colliders and sleeping bodies.
        c.object->forceActivationState(DISABLE_DEACTIVATION);
        c.body->triggers.push_back(&c);
        place(c);
    } else {
        c.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        // Counts as inactive, so its pair with a sleeping body costs no test.
        c.object->forceActivationState(ISLAND_SLEEPING);
        c.lastPosition = g.transform().position();
        c.lastRotation = g.transform().rotation();
        c.object->setWorldTransform(toBt(c.lastPosition, c.lastRotation) *
                                    btTransform(btQuaternion::getIdentity(), toBt(c.offset)));
    }
    world->addCollisionObject(c.object.get());
}

// Reverses whichever way attach() went. The state and its body pointer stay, so the caller can
// change the body and attach again.
void WorldImpl::detach(ColliderState& c) {
    purgePairs(c);
    if (c.body && c.childIndex >= 0) {
        BodyState& b = *c.body;
        int i = c.childIndex;
        // Bullet moves the last child into the hole; the list follows.
        b.compound.removeChildShapeByIndex(i);
        b.compound.recalculateLocalAabb();
        // With children A, B, C, D, removing B gives A, D, C, and D must learn its new index 1.
        b.children[size_t(i)] = b.children.back();
        b.children[size_t(i)]->childIndex = i;
        b.children.pop_back();
        // After the lines above, since a removed last child has just been given its own index
        // again.
        c.childIndex = -1;
        b.massDirty = true;
        // A lone child's shape may be in direct use by the body, so it has to be replaced before
        // the shape is freed below.
        if (b.children.empty()) {
            b.body->setCollisionShape(&emptyShape);
            if (b.body->isInWorld()) world->refreshBroadphaseProxy(b.body.get());
        }
        refreshBodyLayers(b);
        if (b.body->isInWorld()) world->updateSingleAabb(b.body.get());
        b.body->activate();
    }
    if (c.object) {
        world->removeCollisionObject(c.object.get());
        if (c.body) std::erase(c.body->triggers, &c);
        c.object.reset();
    }
    // Last, when neither the compound nor an object points at the shape any more.
    c.built = BuiltShape{};
}

void WorldImpl::place(ColliderState& c) {
    btTransform t = objectPose(*c.body) * toBt(c.relPosition, c.relRotation) *
                    btTransform(btQuaternion::getIdentity(), toBt(c.offset));
    // The box needs no update here: the object is kept active, and Bullet refreshes the boxes of
    // active objects in each step.
    c.object->setWorldTransform(t);
}

void WorldImpl::purgePairs(ColliderState& c) {
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    // Pairs hold raw pointers, so they go before the collider does. No exit event follows, and a
    // collider attached again while still overlapping gets a new enter event.
    for (auto& p : touching)
        if (involves(p)) touchingKeys.erase(p.key);
    std::erase_if(touching, involves);
}

void WorldImpl::refreshBodyLayers(BodyState& b) {
    uint32_t layers = 0, meetsMask = 0;
    for (ColliderState* c : b.children) {
        layers |= 1u << c->layer;
        meetsMask |= matrix[c->layer];
    }
    // A refresh throws away the body's cached pairs and contacts, so equal masks stop here.
    if (layers == b.layers && meetsMask == b.meets) return;
    b.layers = layers;
    b.meets = meetsMask;
    if (b.body->isInWorld()) world->refreshBroadphaseProxy(b.body.get());
}

void WorldImpl::setLayerMatrixChanged() {
    for (auto& b : bodies) {
        b->layers = b->meets = 0xdeadbeef;  // force the refresh
        refreshBodyLayers(*b);
    }
    // Objects of their own store no masks; objectInfo() reads the matrix directly, so dropping
    // their pairs is enough.
    for (auto& c : colliders)
        if (c->object) world->refreshBroadphaseProxy(c->object.get());
}

// ---- bodies

void WorldImpl::addBody(Rigidbody& rb) {
    if (rb.state_.ptr) return;
    auto st = std::make_unique<BodyState>();
    BodyState& b = *st;
    b.owner = &rb;
    b.world = this;
    // No motion state is given: poses go in and out through the body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(KindBody);
    b.body->setUserPointer(&b);
    Transform& t = rb.transform();
    // All three poses start equal, so the first syncBeforeStep() sees no teleport and
    // interpolate() has nothing to blend.
    b.writtenPosition = b.previousPosition = b.currentPosition = t.position();
    b.writtenRotation = b.previousRotation = b.currentRotation = t.rotation();
    b.body->setWorldTransform(toBt(b.writtenPosition, b.writtenRotation));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    rb.state_.ptr = &b;
    bodies.push_back(std::move(st));
    applyBodySettings(b);
    // Bullet looks at the kinematic and gravity flags while adding a body, so the settings must be
    // on it by now.
    world->addRigidBody(b.body.get());
    if (!rb.kinematic_) {
        b.body->setLinearVelocity(toBt(rb.velocity_));
        b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    }
    // Takes over colliders that were static or belonged to a body further up. Those still pending
    // are left alone, as flush() will find this body itself.
    takeCollidersBelow(rb.gameObject(), b, true);
}

void WorldImpl::takeCollidersBelow(GameObject& g, BodyState& b, bool top) {
    // The top object is exempt because the Rigidbody found there is the new owner; another body in
    // the world keeps its own subtree.
    if (!top)
        if (auto* other = g.getComponent<Rigidbody>(); other && other->state_.ptr) return;
    for (Collider* c : g.getComponents<Collider>())
        if (ColliderState* cs = c->state_.ptr; cs && cs->body != &b) {
            // Detached while cs->body still names the old body, whose child lists have to be
            // corrected.
            detach(*cs);
            cs->body = &b;
            attach(*cs);
        }
    for (size_t i = 0; i < g.childCount(); ++i) takeCollidersBelow(*g.child(i), b, false);
}

void WorldImpl::removeBody(Rigidbody& rb) {
    BodyState* b = rb.state_.ptr;
    if (!b) return;
    dropJointsOf(*b);
    if (!rb.kinematic_) {
        // Saved so that addBody() can restore the motion when the body joins again.
        rb.velocity_ = fromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = fromBt(b->body->getAngularVelocity());
    }
    // When the whole subtree is going (hidden or destroyed) its colliders leave too; otherwise they stay, static
    // or on the next body above.
    GameObject& g = rb.gameObject();
    bool subtreeGoing = !g.activeInHierarchy() || g.destroying();
    // A copy, because detaching changes both lists during the loop.
    std::vector<ColliderState*> own = b->children;
    own.insert(own.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderState* c : own) {
        if (subtreeGoing)
            destroyColliderState(*c);
        else
            detach(*c);
    }
    world->removeRigidBody(b->body.get());
    // Must be cleared before bodyFor() runs below, or the lookup would return the leaving body
    // again.
    rb.state_.ptr = nullptr;
    if (!subtreeGoing)
        for (ColliderState* c : own) {
            c->body = bodyFor(c->owner->gameObject());
            attach(*c);
        }
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == b; });
    bodies.erase(it);
}

void WorldImpl::applyBodySettings(BodyState& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // A kinematic body must not fall asleep, since its Transform may move it at any time.
    body.forceActivationState(rb.kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDamping(rb.linearDamping_, rb.angularDamping_);
    // The flag stops Bullet from putting the world's gravity back when the body is added.
    body.setFlags(rb.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ ? world->getGravity() : btVector3(0, 0, 0));
    body.setAngularFactor(btVector3(rb.rotationFrozen(0) ? 0 : 1, rb.rotationFrozen(1) ? 0 : 1,
                                    rb.rotationFrozen(2) ? 0 : 1));
    b.massDirty = true;
}

void WorldImpl::readdBody(BodyState& b) {
    world->removeRigidBody(b.body.get());
    applyBodySettings(b);
    // Done before the body goes back in, so Bullet adds it with the mass that fits its new
    // kinematic state.
    updateMass(b);
    world->addRigidBody(b.body.get());
    // Mesh colliders are concave only on static and kinematic bodies.
    std::vector<ColliderState*> meshes;
    // Collected first, because detaching and attaching reorders b.children.
    for (ColliderState* c : b.children)
        if (isMesh(*c)) meshes.push_back(c);
    for (ColliderState* c : meshes) {
        detach(*c);
        attach(*c);
    }
}

void WorldImpl::updateMass(BodyState& b) {
    if (!b.massDirty) return;
    b.massDirty = false;
    Rigidbody& rb = *b.owner;
    ++rb.massRebuilds_;
    // Taken with the old centre of mass, so the object stays put while the body's origin moves: an
    // object at x = 5 whose centre goes from 0 to 1 keeps its place and the origin goes to 6.
    btTransform pose = objectPose(b);
    Vec3 com;
    if (rb.centerOfMassSet_) {
        com = rb.centerOfMass_;
    } else if (!b.children.empty()) {
        // Volume-weighted centre of the colliders' boxes.
        btVector3 sum(0, 0, 0);
        btScalar total = 0;
        for (ColliderState* c : b.children) {
            btVector3 lo, hi;
            // Measured in the object's space, without the shift of childTransform(), because that
            // shift depends on the centre being sought.
            c->built.shape->getAabb(toBt(c->relPosition, c->relRotation) *
                                        btTransform(btQuaternion::getIdentity(), toBt(c->offset)),
                                    lo, hi);
            btVector3 e = hi - lo;
            // Boxes of 1 and 3 cubic metres at x = 0 and x = 4 give (0 + 12) / 4 = 3. The floor
            // keeps the total above zero for flat boxes.
            btScalar v = std::max(btScalar(1e-9), e.x() * e.y() * e.z());
            sum += (lo + hi) * 0.5f * v;
            total += v;
        }
        com = fromBt(sum / total);
    }
    b.com = com;
    for (ColliderState* c : b.children)
        b.compound.updateChildTransform(c->childIndex, childTransform(*c), false);
    // The loop passes false to skip this for each child, so the compound's box is worked out once.
    b.compound.recalculateLocalAabb();
    btTransform t = pose * btTransform(btQuaternion::getIdentity(), toBt(com));
    b.body->setWorldTransform(t);
    // Set as well so that Bullet does not take the shifted origin for motion; for a kinematic body
    // it would derive a velocity from the difference.
    b.body->setInterpolationWorldTransform(t);
    if (rb.kinematic_) {
        // Zero mass is Bullet's infinite mass: contacts cannot push the body.
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(rb.mass_, rb.mass_, rb.mass_);
        // Two fifths of the mass at radius 1: 10 kg gives 4 on each axis.
        inertia *= 0.4f;  // a unit sphere when there is no collider
        if (!b.children.empty()) b.compound.calculateLocalInertia(rb.mass_, inertia);
        b.body->setMassProps(rb.mass_, inertia);
    }
    b.body->updateInertiaTensor();
    useDirectShapeIfAlone(b);
    if (rb.collisionDetection_ == CollisionDetection::Continuous && !b.children.empty()) {
        btVector3 lo, hi;
        b.compound.getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half the thinnest side: a 2 x 1 x 0.2 box gives 0.1. Moving further than that in one
        // step starts a sweep, done with a sphere of radius 0.08 that fits inside the box.
        btScalar r = std::max(btScalar(0.01), half[half.minAxis()]);
        b.body->setCcdMotionThreshold(r);
        b.body->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        // A threshold of 0 switches the sweep off.
        b.body->setCcdMotionThreshold(0);
    }
    if (b.body->isInWorld()) world->updateSingleAabb(b.body.get());
}

// A body of one convex collider centred on its centre of mass uses that shape itself: Bullet sweeps only
// convex shapes for continuous collision, and one shape is cheaper than a compound of one.
void WorldImpl::useDirectShapeIfAlone(BodyState& b) {
    btCollisionShape* wanted = b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape) : &b.compound;
    if (b.children.size() == 1 && b.children[0]->built.shape->isConvex()) {
        // A direct shape sits exactly on the body's origin with no child transform, so even a
        // small offset or turn keeps the compound.
        btTransform t = childTransform(*b.children[0]);
        if (t.getOrigin().length2() < 1e-12f && t.getRotation().getAngle() < 1e-6f) wanted = b.children[0]->built.shape.get();
    }
    // An unchanged shape returns here and keeps its pairs and contacts.
    if (b.body->getCollisionShape() == wanted) return;
    b.body->setCollisionShape(wanted);
    if (b.body->isInWorld()) world->refreshBroadphaseProxy(b.body.get());
}

// ---- stepping

void WorldImpl::step(float dt) {
    // Colliders come first, so bodies have their shapes when buildJoint() asks for a centre of
    // mass.
    flush();
    syncJoints();
    syncBeforeStep();
    // With 0 substeps Bullet advances by exactly dt once and does not gather or split time itself.
    world->stepSimulation(dt, 0, dt);
    checkJointBreaks();
    syncAfterStep();
    findTriggerPairs();
    // Last, because handlers run game code that may add or remove colliders and bodies; by now the
    // loops over them are done and the Transforms hold the new poses.
    dispatchTriggerEvents();
}

void WorldImpl::syncBeforeStep() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        Transform& t = b.owner->transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        // Compared exactly with what the Transform gave back after the last write, so the world's
        // own writes do not count as moves.
        if (!(p == b.writtenPosition) || !(q == b.writtenRotation)) {
            // Moved through its Transform since the last step: take the new pose as it is.
            ++b.owner->poseResets_;
            btTransform bt = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
            b.body->setWorldTransform(bt);
            // For a kinematic body the old interpolation pose is left in place: Bullet derives its
            // velocity from the difference, and that velocity is what pushes dynamic bodies.
            if (!b.owner->kinematic_) {
                b.body->setInterpolationWorldTransform(bt);
                b.body->activate();
            }
            world->updateSingleAabb(b.body.get());
            // Previous and current jump together, so interpolate() does not draw the body sliding
            // across a teleport.
            b.writtenPosition = b.previousPosition = b.currentPosition = p;
            b.writtenRotation = b.previousRotation = b.currentRotation = q;
        }
        GameObject& bodyObject = b.owner->gameObject();
        bool layersChanged = false;
        for (ColliderState* c : b.children) {
            GameObject& g = c->owner->gameObject();
            if (g.layer() != c->layer) {
                c->layer = g.layer();
                layersChanged = true;
            }
            if (&g == &bodyObject) continue;
            Vec3 rp;
            Quat rq;
            relativePose(g, bodyObject, rp, rq);
            // Relative poses come from local values alone, so a moving body does not wake itself
            // here; a collider moved inside the body does.
            if (rp == c->relPosition && rq == c->relRotation) continue;
            c->relPosition = rp;
            c->relRotation = rq;
            b.compound.updateChildTransform(c->childIndex, childTransform(*c), true);
            b.body->activate();
        }
        for (ColliderState* c : b.triggers) {
            GameObject& g = c->owner->gameObject();
            if (g.layer() != c->layer) {
                c->layer = g.layer();
                world->refreshBroadphaseProxy(c->object.get());
            }
            if (&g != &bodyObject) relativePose(g, bodyObject, c->relPosition, c->relRotation);
        }
        if (layersChanged) {
            b.layers = b.meets = 0xdeadbeef;
            refreshBodyLayers(b);
        }
        // Follows the pose update, since updateMass() starts from the object pose it finds on the
        // body.
        updateMass(b);
    }
    for (auto& cp : colliders) {
        ColliderState& c = *cp;
        // Body colliders were handled above, and one without a shape has no object to move.
        if (c.body || !c.object) continue;
        GameObject& g = c.owner->gameObject();
        if (g.layer() != c.layer) {
            c.layer = g.layer();
            world->refreshBroadphaseProxy(c.object.get());
        }
        Vec3 p = g.transform().position();
        Quat q = g.transform().rotation();
        if (p == c.lastPosition && q == c.lastRotation) continue;
        c.lastPosition = p;
        c.lastRotation = q;
        c.object->setWorldTransform(toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(c.offset)));
        world->updateSingleAabb(c.object.get());
    }
}

void WorldImpl::syncAfterStep() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        bool kinematic = b.owner->kinematic_;
        // Kinematic bodies are left out because their Transform is the source of the pose, not its
        // target.
        if (!kinematic && b.body->isActive()) {
            btTransform pose = objectPose(b);
            Transform& t = b.owner->transform();
            b.previousPosition = b.currentPosition;
            b.previousRotation = b.currentRotation;
            b.currentPosition = fromBt(pose.getOrigin());
            b.currentRotation = fromBt(pose.getRotation());
            t.setPositionAndRotation(b.currentPosition, b.currentRotation);
            // Read back: a parent's transform may round the values.
            b.writtenPosition = t.position();
            b.writtenRotation = t.rotation();
        } else if (!kinematic) {
            // Makes both poses equal for a sleeping body, so there is no motion left to blend.
            b.previousPosition = b.currentPosition;
            b.previousRotation = b.currentRotation;
        }
        // Outside both branches, because triggers also follow kinematic bodies.
        for (ColliderState* c : b.triggers) place(*c);
    }
}

void WorldImpl::interpolate() {
    const engine::Time& clock = scene.engine().time();
    // With a step of 0.02, a fixed time of 1.0 and a clock at 1.015, alpha is 0.75: three quarters
    // of the way from the previous pose to the current one.
    float alpha = clock.fixedDeltaTime > 0 ? float((clock.time - clock.fixedTime) / clock.fixedDeltaTime) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (b.owner->interpolation_ != RigidbodyInterpolation::Interpolate || b.owner->kinematic_) continue;
        if (b.previousPosition == b.currentPosition && b.previousRotation == b.currentRotation) continue;
        Transform& t = b.owner->transform();
        t.setPositionAndRotation(math::lerp(b.previousPosition, b.currentPosition, alpha),
                                 Quat::slerp(b.previousRotation, b.currentRotation, alpha));
        // Recorded as the world's own write, or the next syncBeforeStep() would take the blended
        // pose for a teleport.
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
}

// ---- triggers

ColliderState* WorldImpl::resolve(const btCollisionObject* o, int index) const {
    if (o->getUserIndex() == KindCollider) return static_cast<ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() != KindBody) return nullptr;
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    // When the body uses a lone child's shape directly, the index does not name a compound child,
    // and the only child is the answer.
    if (o->getCollisionShape() != &b->compound) return b->children.size() == 1 ? b->children[0] : nullptr;
    return index >= 0 && size_t(index) < b->children.size() ? b->children[size_t(index)] : nullptr;
}

void WorldImpl::findTriggerPairs() {
    found.clear();
    foundKeys.clear();
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet also keeps points that are close but apart, and their distance is positive.
            // The first touching point settles the manifold.
            if (pt.getDistance() > 0) continue;
            ColliderState* a = resolve(o0, pt.m_index0);
            ColliderState* b = resolve(o1, pt.m_index1);
            if (a && b && a != b && (a->trigger || b->trigger)) {
                uint64_t key = pairKey(a->id, b->id);
                // Several manifolds can report the same two colliders; the key set lets one entry
                // through.
                if (foundKeys.insert(key).second) found.push_back({key, a, b});
            }
            break;
        }
    }
}

void WorldImpl::dispatchTriggerEvents() {
    struct Event {
        Ref<Collider> a, b;
        bool enter;
    };
    std::vector<Event> events;
    // With A and B touching last time and B and C now, C enters, A exits, and B brings no event.
    for (auto& p : found)
        if (!touchingKeys.count(p.key)) events.push_back({p.a->owner, p.b->owner, true});
    for (auto& p : touching)
        if (!foundKeys.count(p.key)) events.push_back({p.a->owner, p.b->owner, false});
    // Swapped before delivery, so a handler that removes a collider purges it from the list the
    // next step compares with.
    std::swap(touching, found);
    std::swap(touchingKeys, foundKeys);
    if (events.empty()) return;

    // Handlers may switch colliders off: a collider no longer in the world gets no more events.
    auto live = [](const Ref<Collider>& c) { return c && c->state_.ptr; };
    auto deliver = [](Collider& self, Collider& other, bool enter) {
        GameObject& g = self.gameObject();
        Rigidbody* rb = self.attachedRigidbody();
        // Stays null when the collider sits on the body's own object, which would otherwise hear
        // of the event twice.
        GameObject* bodyObject = rb && &rb->gameObject() != &g ? &rb->gameObject() : nullptr;
        // Held as a Ref because the first handler may destroy the body's object.
        Ref<GameObject> bodyRef(bodyObject);
        if (enter)
            g.sendTriggerEnter(other);
        else
            g.sendTriggerExit(other);
        if (GameObject* bo = bodyRef.get()) {
            if (enter)
                bo->sendTriggerEnter(other);
            else
                bo->sendTriggerExit(other);
        }
    };
    for (auto& e : events) {
        if (!live(e.a) || !live(e.b)) continue;
        deliver(*e.a, *e.b, e.enter);
        // Checked again because the first delivery may have removed either collider.
        if (!live(e.a) || !live(e.b)) continue;
        deliver(*e.b, *e.a, e.enter);
    }
}

bool WorldImpl::acceptsQuery(const ColliderState& c, uint32_t mask, TriggerQuery triggers) const {
    // One bit per layer: a mask of binary 101 accepts layers 0 and 2.
    if (!((mask >> c.layer) & 1u)) return false;
    return !(c.trigger && triggers == TriggerQuery::Ignore);
}

}  // namespace engine::physics_detail
