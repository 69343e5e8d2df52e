/*
 * Turns a clip's key lists into values at a given time. The caller first maps its running time
 * into the clip with localTime, then asks sample for one curve. Empty lists leave their flag
 * false; the others go through sampleKeys, which blends the two keys that bracket found.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The key at or before `t` and the fraction of the way to the next one.
template <class Key>
std::pair<size_t, float> bracket(const std::vector<Key>& keys, float t) {
    // Finds the first key later than t. With keys at 0, 1 and 3 and t = 1.5 that is the key at 3,
    // giving index 1 and fraction 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) return {0, 0.0f};
    if (next == keys.end()) return {keys.size() - 1, 0.0f};
    size_t i = size_t(next - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (t - keys[i].time) / span : 0.0f};
}

}  // namespace

Vec3 sampleKeys(const std::vector<Vec3Key>& keys, float t) {
    auto [i, f] = bracket(keys, t);
    // Also covers the last key, where keys[i + 1] would lie past the end.
    if (f <= 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quat sampleKeys(const std::vector<QuatKey>& keys, float t) {
    auto [i, f] = bracket(keys, t);
    if (f <= 0) return keys[i].value;
    return Quat::slerp(keys[i].value, keys[i + 1].value, f);
}

float AnimationClip::localTime(float t, bool looping) const {
    if (!(length > 0)) return 0;
    if (!looping) return std::clamp(t, 0.0f, length);
    // fmod keeps the sign of t: with length 2, -0.5 stays -0.5 and becomes 1.5 below.
    float w = std::fmod(t, length);
    return w < 0 ? w + length : w;
}

LocalPose AnimationClip::sample(size_t index, float t) const {
    const AnimationCurve& c = curves[index];
    LocalPose p;
    if ((p.hasPosition = !c.positions.empty())) p.position = sampleKeys(c.positions, t);
    if ((p.hasRotation = !c.rotations.empty())) p.rotation = sampleKeys(c.rotations, t);
    if ((p.hasScale = !c.scales.empty())) p.scale = sampleKeys(c.scales, t);
    return p;
}

int AnimationClip::findCurve(const std::string& path) const {
    for (size_t i = 0; i < curves.size(); ++i)
        if (curves[i].path == path) return int(i);
    return -1;
}

size_t AnimationClip::keyCount() const {
    size_t n = 0;
    for (const AnimationCurve& c : curves) n += c.positions.size() + c.rotations.size() + c.scales.size();
    return n;
}

}  // namespace engine
