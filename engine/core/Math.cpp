/*
 * Rotation, matrix, angle and noise maths for a left-handed space with +Z forward. Matrices are
 * stored by column, m[column][row], with the translation in m[3]; in a product the right-hand
 * matrix acts first, and quaternion products in euler follow the same order. Interpolated and
 * constructed rotations are mostly normalised on the way out, so rounding does not build up.
 * Public angles are in degrees, and the trigonometry works in radians inside.
 */
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    double half = double(degrees) * double(kDeg2Rad) * 0.5;
    // A quaternion holds half the angle: 90 degrees about Y gives sin and cos of 45, so (0,
    // 0.7071, 0, 0.7071).
    float s = float(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, float(std::cos(half))};
}

Quat Quat::euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz. Built in double so large angles stay exact enough.
    auto axisQuat = [](double deg, int axis) {
        double h = deg * 3.14159265358979323846 / 360.0;
        double s = std::sin(h), c = std::cos(h);
        double v[3] = {0, 0, 0};
        v[axis] = s;
        return std::array<double, 4>{v[0], v[1], v[2], c};
    };
    auto mul = [](std::array<double, 4> a, std::array<double, 4> b) {
        return std::array<double, 4>{a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                                     a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                                     a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                                     a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    };
    auto q = mul(mul(axisQuat(d.y, 1), axisQuat(d.x, 0)), axisQuat(d.z, 2));
    return {float(q[0]), float(q[1]), float(q[2]), float(q[3])};
}

// Rebuilds just the rotation matrix entries it needs and undoes the Y * X * Z product of euler.
// There m12 is minus the sine of the X angle, and the other two angles come from entries that
// share the factor cos X.
Vec3 Quat::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double m00 = 1 - 2 * (qy * qy + qz * qz), m02 = 2 * (qx * qz + qw * qy);
    double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz), m12 = 2 * (qy * qz - qw * qx);
    double m20 = 2 * (qx * qz - qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.9999999) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about the same line and only their
        // combination is known. Z is set to 0 and Y takes it all: (90, 30, 10) comes out here as
        // about (90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    auto deg = [](double r) { return math::repeatDegrees(float(r * 180.0 / 3.14159265358979323846)); };
    return {deg(ex), deg(ey), deg(ez)};
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-20f ? Quat{x / l, y / l, z / l, w / l} : identity();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(up, f).normalized();
    // An up vector parallel to forward gives no right axis, so another helper axis stands in.
    if (r.sqrLength() < 1e-12f) r = cross(Vec3::up() == up ? Vec3::forward() : Vec3::up(), f).normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1. Each branch divides by four times a component picked to be well
    // away from zero, since dividing by a tiny one would magnify rounding errors. The identity has
    // trace 3, so s = 4 and w = 1.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite directions have no unique axis, and their cross product vanishes. An axis
    // perpendicular to a is taken from X, or from Y when a itself lies along X.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = cross(a, b);
    // Adding 1 to the cosine halves the angle once normalised: at 90 degrees the cross product has
    // length 1 and w is 1, which gives sin and cos of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::nlerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way
    // round.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 3.6 degrees of rotation sin(theta) gets too small to divide by well, and a
    // straight blend is practically the same.
    if (d > 0.9995f) return nlerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result lies in 0..180. The cap keeps
    // acos from NaN.
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
}

// Scales first, then rotates, then moves: a column is a rotated axis times its own scale.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = {(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x, 0};
    r.m[1] = {2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y, 0};
    r.m[2] = {2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z, 0};
    r.m[3] = {t.x, t.y, t.z, 1};
    return r;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    // Left-handed view space (+Z forward) to OpenGL clip space.
    Mat4 r;
    // fovY is the full vertical angle, so 90 degrees gives t = 1.
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    r.m[2][2] = (f + n) / (f - n);
    // Copies view z into w. After the division by w, depth n lands on -1 and f on 1.
    r.m[2][3] = 1;
    r.m[3][2] = -2 * f * n / (f - n);
    return r;
}

Mat4 Mat4::ortho(float l, float rr, float b, float t, float n, float f) {
    Mat4 r = identity();
    r.m[0][0] = 2 / (rr - l);
    r.m[1][1] = 2 / (t - b);
    r.m[2][2] = 2 / (f - n);
    r.m[3][0] = -(rr + l) / (rr - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

// The view matrix undoes the camera's own placement in the world.
Mat4 Mat4::view(Vec3 eye, Quat rot) { return trs(eye, rot, Vec3::one()).inverseAffine(); }

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves the translation out but still applies scale, so a unit vector may change length.
Vec3 Mat4::transformDirection(Vec3 d) const {
    return {m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z, m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
            m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the upper 3x3 by cofactors, then the translation.
    float a = m[0][0], b = m[1][0], c = m[2][0], d = m[0][1], e = m[1][1], f = m[2][1], g = m[0][2], h = m[1][2],
          i = m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // A matrix flattened by a zero scale has no inverse; the identity is returned instead of
    // infinities.
    if (std::fabs(det) < 1e-30f) return identity();
    float inv = 1.0f / det;
    Mat4 r = identity();
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vec3 t{m[3][0], m[3][1], m[3][2]};
    // p' = R p + t turns round to p = R⁻¹ p' - R⁻¹ t, so the new translation needs the finished
    // 3x3 part.
    Vec3 it = r.transformDirection(t);
    r.m[3][0] = -it.x;
    r.m[3][1] = -it.y;
    r.m[3][2] = -it.z;
    return r;
}

namespace math {

float repeatDegrees(float degrees) {
    double r = std::fmod(double(degrees), 360.0);
    if (r < 0) r += 360.0;
    float f = float(r);
    // A tiny negative angle such as -1e-9 becomes just under 360 in double and rounds to 360 as a
    // float; returning 0 keeps the range below 360.
    return f >= 360.0f ? 0.0f : f;
}

// The shortest signed turn from a to b: 350 to 10 gives 20, and 10 to 350 gives -20. A half turn
// gives 180.
float deltaAngle(float a, float b) {
    float d = repeatDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// A critically damped spring towards the target. The caller keeps velocity between calls, since it
// carries the motion from one step to the next.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the motion blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: a far target is replaced by a nearer one in the same
    // direction.
    change = clamp(change, -maxChange, maxChange);
    float adjustedTarget = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = adjustedTarget + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0.0f;
    }
    return result;
}

// The axes are damped separately, so maxSpeed limits each axis and not the length of the motion.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

namespace {
// A fixed permutation made by a small shuffle of our own, so the noise is the same on every run.
struct Permutation {
    // The 256 values stored twice: an index of at most 255 + 255 + 1 = 511 needs no wrapping.
    std::array<uint8_t, 512> p{};
    Permutation() {
        std::array<uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[size_t(i)] = uint8_t(i);
        // The shifts below would keep a zero seed at zero for ever. Another seed gives different
        // noise everywhere.
        uint32_t s = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            std::swap(base[size_t(i)], base[s % uint32_t(i + 1)]);
        }
        for (size_t i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};
const Permutation kPerm;

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with flat ends, so neighbouring cells join without a visible
// crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three bits pick one of eight directions; the result is its dot product with the offset
// from the corner.
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float perlinNoise(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    // The pattern repeats every 256 units, negatives included: cell -1 uses entry 255.
    int xi = int(int64_t(fx) & 255), yi = int(int64_t(fy) & 255);
    float xf = x - fx, yf = y - fy;
    float u = fade(xf), v = fade(yf);
    const auto& p = kPerm.p;
    // Hashes the four corners of the cell; the first letter stands for the x side and the second
    // for the y side.
    int aa = p[size_t(p[size_t(xi)] + yi)], ab = p[size_t(p[size_t(xi)] + yi + 1)];
    int ba = p[size_t(p[size_t(xi + 1)] + yi)], bb = p[size_t(p[size_t(xi + 1)] + yi + 1)];
    float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    float x2 = lerpUnclamped(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
    float n = lerpUnclamped(x1, x2, v);  // about -1..1
    // Moves the range to 0..1. At whole-number coordinates the corner offset is zero, so the noise
    // there is exactly 0.5.
    return clamp01((n + 1.0f) * 0.5f);
}

}  // namespace math
}  // namespace engine
