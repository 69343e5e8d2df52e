#pragma once
// Inside of the physics world, on Bullet. Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Scene;
class GameObject;
}

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// What a query may report: layers, triggers and a body whose colliders are skipped.
struct QueryFilter {
    uint32_t mask;
    TriggerQuery triggers;
    const Rigidbody* ignoredBody;
};

// Tells the two kinds of Bullet objects apart through their user index.
enum ObjectKind : int { KindBody = 1, KindCollider = 2 };

struct BodyState;

// A built shape and the mesh data it reads from.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

struct ColliderState {
    Collider* owner = nullptr;
    WorldImpl* world = nullptr;
    uint32_t id = 0;
    size_t slot = 0;  // index in WorldImpl::colliders
    BuiltShape built;
    int layer = 0;
    bool trigger = false;
    BodyState* body = nullptr;  // the body it moves with
    int childIndex = -1;        // in the body's compound (solid colliders of a body)
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
    // Pose relative to the body's object (position in metres, unscaled), and the shape's offset in it.
    Vec3 relPosition;
    Quat relRotation;
    Vec3 offset;
    // Last world pose of the object (static colliders follow their Transform).
    Vec3 lastPosition;
    Quat lastRotation;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    WorldImpl* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    btCompoundShape compound{true, 0};
    std::vector<ColliderState*> children;  // in compound order
    std::vector<ColliderState*> triggers;
    Vec3 com;  // in the object's frame
    bool massDirty = true;
    uint32_t layers = 0, meets = 0;  // layers of its colliders, layers those meet
    Vec3 writtenPosition;  // pose last read from or written to the Transform
    Quat writtenRotation;
    Vec3 previousPosition;  // pose of the object after the step before the last (interpolation)
    Quat previousRotation;
    Vec3 currentPosition;
    Quat currentRotation;
};

struct JointState {
    Joint* owner = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    JointParams built;
    Rigidbody* builtConnected = nullptr;
    Ref<Rigidbody> connectedAtBuild;  // empty once that body is destroyed
    bool hadConnected = false;
    bool broken = false;
    Vec3 worldAnchor;  // where the anchor was after the last step
};

struct WorldImpl {
    explicit WorldImpl(Scene& scene);
    ~WorldImpl();

    Scene& scene;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    btEmptyShape emptyShape;
    uint32_t matrix[32];
    uint32_t nextColliderId = 1;

    std::vector<Collider*> pending;  // enabled, waiting to be built at the next flush
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<JointState>> joints;

    // Collider pairs overlapping with a trigger among them, in the order they were found.
    struct Pair {
        uint64_t key;
        ColliderState* a;
        ColliderState* b;
    };
    std::vector<Pair> touching, found;
    std::unordered_set<uint64_t> touchingKeys, foundKeys;

    bool meets(int layerA, int layerB) const { return (matrix[layerA] >> layerB) & 1u; }

    // Registration (called by the components).
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rebuildCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void applyBodySettings(BodyState& b);
    void readdBody(BodyState& b);
    void updateMass(BodyState& b);
    void useDirectShapeIfAlone(BodyState& b);

    // Builds every pending collider.
    void flush();
    void step(float dt);
    void interpolate();
    void setLayerMatrixChanged();

    // Helpers.
    BodyState* bodyFor(GameObject& object) const;
    void place(ColliderState& c);
    void detach(ColliderState& c);
    void attach(ColliderState& c);
    btTransform childTransform(const ColliderState& c) const;
    void takeCollidersBelow(GameObject& object, BodyState& b, bool top);
    void destroyColliderState(ColliderState& c);
    void purgePairs(ColliderState& c);
    void refreshBodyLayers(BodyState& b);
    btTransform objectPose(const BodyState& b) const;  // the object's pose from the simulated body
    void syncBeforeStep();
    void syncAfterStep();
    void syncJoints();
    void checkJointBreaks();
    void buildJoint(JointState& j);
    void dropJoint(JointState& j);
    void dropJointsOf(BodyState& b);
    void findTriggerPairs();
    void dispatchTriggerEvents();
    ColliderState* resolve(const btCollisionObject* o, int index) const;
    bool acceptsQuery(const ColliderState& c, uint32_t mask, TriggerQuery triggers) const;
};

BuiltShape buildShape(const ShapeParams& params, Vec3 worldScale, bool forceConvex);
// Pose of `object` relative to `ancestor` (unscaled metres in the ancestor's frame).
void relativePose(const GameObject& object, const GameObject& ancestor, Vec3& position, Quat& rotation);

}  // namespace engine::physics_detail
