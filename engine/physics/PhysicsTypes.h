#pragma once
// Plain values shared by the physics components and the physics world.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// How a force given to a body is read: Force (newtons) and Acceleration (m/s^2) act over the coming step;
// Impulse (N*s) and VelocityChange (m/s) change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a cast or overlap query reports trigger colliders.
enum class TriggerQuery { Collide, Ignore };

// What a ray or sphere cast hit. `collider` is valid during the calling frame.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;  // metres along the cast direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

// A collider a shape overlaps: moving the shape by `direction * depth` (a unit vector, metres) takes it out of
// that collider. `collider` is valid during the calling frame.
struct OverlapHit {
    Collider* collider = nullptr;
    Vec3 direction;
    float depth = 0;
};

// Keeps a library-side pointer out of a component's copies: a copy starts with none.
template <class T>
struct Unshared {
    T* ptr = nullptr;
    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) { return *this; }
};

}  // namespace engine
