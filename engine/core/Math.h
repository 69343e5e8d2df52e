/*
 * Value types for vectors, colours, rotations and 4x4 matrices, with the scalar helpers that
 * clamp, blend and step numbers. The short operations are defined inline and the longer ones only
 * declared. A rotation is held as a Quat, which turns vectors through its operator* and is handed
 * to Mat4::trs and Mat4::view to build matrices. Values are copied freely and own nothing;
 * smoothDamp leaves its velocity with the caller, who must pass the same variable each time.
 */
#pragma once
// Math types of the engine: Y up, X right, Z forward (left-handed). Angles in degrees unless a name says radians.
#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Division has no zero check: s == 0 gives infinities or NaN, so callers test first or use
    // normalized().
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison of components: results that differ by one rounding step are unequal, so
    // compare computed positions by distance instead.
    constexpr bool operator==(const Vec3&) const = default;
    // Any index other than 0 or 1 reads z, including out-of-range ones.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing: {3, 4, 0} gives 25, so a test against radius 6
    // compares with 36.
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        // A vector too short to have a usable direction becomes zero instead of dividing by almost
        // nothing, so the result is not always of length 1.
        return l > 1e-20f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the arguments negates the result: cross(right, up) is {0, 0, 1},
// which is forward.
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Colour with components in 0..1.
struct Color {
    // The default is opaque white, not zero as in the vectors.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Quat {
    // w starts at 1 so that a default Quat is the identity rotation, which identity() relies on.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees, applied Z first, then X, then Y.
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler({x, y, z}); }
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);
    // Interpolations clamp t to 0..1.
    static Quat nlerp(Quat a, Quat b, float t);
    static Quat slerp(Quat a, Quat b, float t);
    static float angle(Quat a, Quat b);

    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    // Negating the vector part inverts only a unit quaternion: {0, 0, 0, 2} times its result has w
    // = 4, not 1.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix, and needs a unit quaternion. For 90 degrees about Y, q is
    // {0, 0.707, 0} and w is 0.707; forward gives t = {1.414, 0, 0}, and the sum {0, 0, 1} + {1,
    // 0, 0} + {0, 0, -1} is right.
    Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = cross(q, v) * 2.0f;
        return v + t * w + cross(q, t);
    }
};

// For unit quaternions, both 1 and -1 mean the same rotation, since q and -q turn vectors alike.
constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Column-major 4x4 matrix (m[column][row]), as OpenGL expects.
struct Mat4 {
    // Starts as all zeros, not as the identity.
    std::array<std::array<float, 4>, 4> m{};
    static Mat4 identity();
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // View matrix of a camera at `eye` with rotation `rot` (looking down its +Z).
    static Mat4 view(Vec3 eye, Quat rot);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearClip, float farClip);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Mat4 inverseAffine() const;
    // Sixteen floats, column after column: data()[13] is m[3][1]. The pointer lasts only as long
    // as the matrix.
    const float* data() const { return &m[0][0]; }
};

namespace math {
// If the bounds are reversed, lo wins: clamp(5, 10, 0) is 10.
inline float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline int clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
// t is limited, so lerp(10, 20, 1.5) stops at 20 where lerpUnclamped gives 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Equal ends give 0 rather than a division by zero. Descending ranges work too: inverseLerp(10, 0,
// 2.5) is -7.5 / -10 = 0.75.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
inline float moveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot and lets callers test for arrival with ==: from 9
    // towards 10 by 3 gives exactly 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle in degrees into [0, 360).
float repeatDegrees(float degrees);
// Shortest signed difference from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float lerpAngle(float a, float b, float t);
// Critically damped approach of `current` to `target`; `velocity` carries state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
// Two-dimensional gradient noise, roughly in 0..1, smooth and repeatable.
float perlinNoise(float x, float y);
// Rounds halves to the even neighbour, as labels that show whole numbers do.
inline float roundToEven(float v) { return std::nearbyint(v); }
}  // namespace math

}  // namespace engine
