#pragma once
// The physics of one scene (scene.system<PhysicsWorld>()). Each fixed step, after the fixedUpdate hooks, it moves
// bodies whose Transforms were moved, steps the simulation once by the fixed time step, writes the bodies' poses
// back to their Transforms and then reports trigger enters and exits.
//
// Layers 0..31: two colliders touch only when the collision matrix lets their layers meet (all pairs do until
// told otherwise). Queries take a mask of layers (bit n: layer n).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(float dt) override;
    void lateFrame() override;

    Vec3 gravity() const;
    void setGravity(Vec3 metresPerSecond2);

    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Bit n set: this layer meets layer n.
    uint32_t layerCollisionMask(int layer) const;

    // Nearest hit along the ray; `direction` need not be normalized. The colliders of `ignoredBody` (a
    // vehicle casting for its own wheels), solid or trigger, are never reported.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Collide,
                 const Rigidbody* ignoredBody = nullptr);
    // Nearest hit of a sphere swept along the direction. Colliders the sphere already overlaps at the start
    // are not reported (use overlapSphere for those).
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                    uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Collide,
                    const Rigidbody* ignoredBody = nullptr);
    // Nearest hit of a capsule swept along the direction; `point1` and `point2` are the centres of its two end
    // spheres. Like sphereCast, colliders it already overlaps at the start are not reported.
    bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                     float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                     TriggerQuery triggers = TriggerQuery::Collide, const Rigidbody* ignoredBody = nullptr);
    // Every collider touching the sphere, each once.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::Collide);
    // Every collider the capsule overlaps, each once, with the deepest push that takes the capsule out of it.
    std::vector<OverlapHit> overlapCapsule(Vec3 point1, Vec3 point2, float radius, uint32_t layerMask = kAllLayers,
                                           TriggerQuery triggers = TriggerQuery::Collide,
                                           const Rigidbody* ignoredBody = nullptr);

    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    Scene& scene_;
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
