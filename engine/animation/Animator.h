#pragma once
// Plays an AnimatorController on this object's descendants: each frame (in the scene's animation phase, after
// the timed sequences and before lateUpdate) it takes the first transition whose conditions hold, cross-fades
// into its state and writes the local poses of the objects the clips key, found by path from this object.
// A cross-fade runs to its end before the next transition is taken; a transition never restarts the state
// that plays.
// A disabled animator leaves the pose as it is. An unknown parameter name logs one warning per name.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    // A copy plays on its own objects: it keeps the controller, parameters and state, and binds anew.
    Animator(const Animator& o);

    std::shared_ptr<const AnimatorController> controller;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;

    // The state playing (during a cross-fade, the one being left); empty before the first evaluation.
    const std::string& currentStateName() const;
    // The state being faded into, or empty.
    const std::string& nextStateName() const;
    bool inTransition() const { return next_ >= 0; }
    // Seconds the current state has played (times its speed).
    float stateTime() const { return time_; }

    // One frame of `dt` seconds: transitions, then times, then the pose. The scene's animation phase calls it.
    void evaluate(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Slot {
        Ref<GameObject> target;
        LocalPose rest;  // the local pose found when first bound: what parts a clip leaves alone blend from
    };
    struct ClipBinding {
        const AnimationClip* clip;
        std::vector<int> slotOfCurve;  // -1 where the path names no descendant
    };

    int parameterIndex(const std::string& name) const;
    void syncParameters();
    bool conditionHolds(const AnimatorCondition& c) const;
    void takeTransition();
    void advance(float dt);
    const ClipBinding* bind(const AnimationClip* clip);
    int slotFor(const std::string& path);
    void sampleState(int state, float t, std::vector<LocalPose>& out);
    void writePose();

    std::vector<float> values_;  // per controller parameter
    const AnimatorController* valuesFor_ = nullptr;
    mutable std::set<std::string> warned_;
    int state_ = -1, next_ = -1;
    float time_ = 0, nextTime_ = 0, fadeElapsed_ = 0, fade_ = 0;
    std::vector<Slot> slots_;
    std::vector<ClipBinding> bindings_;
    std::vector<LocalPose> poseA_, poseB_;
};

}  // namespace engine
