#pragma once
// Curves of local position, rotation and scale keyed in seconds, one set per object path below the animated
// root ("Hips/Spine"; "" is the root itself). Positions and scales are linear between keys, rotations take the
// shortest slerp. A clip is built once and shared by every character that plays it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vec3Key {
    float time = 0;  // seconds
    Vec3 value;
};

struct QuatKey {
    float time = 0;  // seconds
    Quat value;
};

struct AnimationCurve {
    std::string path;
    std::vector<Vec3Key> positions;  // each list sorted by time, or empty when the clip leaves that part alone
    std::vector<QuatKey> rotations;
    std::vector<Vec3Key> scales;
};

// What one curve gives at one time; the flags say which parts it keys.
struct LocalPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    bool hasPosition = false, hasRotation = false, hasScale = false;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    bool loop = true;
    std::vector<AnimationCurve> curves;

    // Time `t` (seconds since the clip started) mapped into [0, length]: wrapped when looping, held at the
    // ends when played once.
    float localTime(float t, bool looping) const;
    float localTime(float t) const { return localTime(t, loop); }
    // Curve `index` at clip time `t` (already mapped into the clip).
    LocalPose sample(size_t index, float t) const;
    // The curve for `path`, or -1.
    int findCurve(const std::string& path) const;
    size_t keyCount() const;
};

Vec3 sampleKeys(const std::vector<Vec3Key>& keys, float t);
Quat sampleKeys(const std::vector<QuatKey>& keys, float t);

}  // namespace engine
