#pragma once
// States, transitions and parameters of an animator, shared by every animator that plays them. States are
// numbered in the order they were added; parameters are declared here with their starting values.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: the state holds the pose it finds
    bool loop = true;
    float speed = 1;
};

struct AnimatorCondition {
    enum class Kind { BoolEquals, FloatAbove, FloatBelow };
    std::string parameter;
    Kind kind = Kind::BoolEquals;
    bool boolValue = true;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    float fadeSeconds = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold; none: taken at once

    AnimatorTransition& whenBool(std::string parameter, bool value);
    AnimatorTransition& whenAbove(std::string parameter, float threshold);
    AnimatorTransition& whenBelow(std::string parameter, float threshold);
};

struct AnimatorParameter {
    enum class Type { Bool, Float };
    std::string name;
    Type type = Type::Bool;
    float value = 0;  // a boolean is 0 or 1
};

class AnimatorController {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order
    std::vector<AnimatorParameter> parameters;
    int defaultState = 0;

    int addState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = true, float speed = 1);
    // From state `from` (or AnimatorTransition::kAnyState) to state `to`.
    AnimatorTransition& addTransition(int from, int to, float fadeSeconds);
    AnimatorTransition& addAnyStateTransition(int to, float fadeSeconds) {
        return addTransition(AnimatorTransition::kAnyState, to, fadeSeconds);
    }
    void addBool(std::string name, bool initial = false);
    void addFloat(std::string name, float initial = 0);

    int findState(const std::string& name) const;
    int findParameter(const std::string& name) const;
};

}  // namespace engine
