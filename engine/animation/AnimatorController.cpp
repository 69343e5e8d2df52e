/*
 * Builds the tables that an Animator plays. Each add call appends to its list, and transitions
 * name states by index but parameters by name, so states must keep their order once transitions
 * refer to them.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::whenBool(std::string parameter, bool value) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Kind::BoolEquals, value, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenAbove(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Kind::FloatAbove, false, threshold});
    return *this;
}

// Conditions add up over chained calls, and both comparisons are strict: above 1 and below 3 holds
// for 2 but not for 3.
AnimatorTransition& AnimatorTransition::whenBelow(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Kind::FloatBelow, false, threshold});
    return *this;
}

int AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop, float speed) {
    states.push_back({std::move(name), std::move(clip), loop, speed});
    return int(states.size()) - 1;
}

AnimatorTransition& AnimatorController::addTransition(int from, int to, float fadeSeconds) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.fadeSeconds = fadeSeconds;
    transitions.push_back(std::move(t));
    // The reference points into the vector and holds only until the next transition is added, so
    // attach the conditions first.
    return transitions.back();
}

void AnimatorController::addBool(std::string name, bool initial) {
    // Stored as a float so that the animator can keep all parameter values in one list.
    parameters.push_back({std::move(name), AnimatorParameter::Type::Bool, initial ? 1.0f : 0.0f});
}

void AnimatorController::addFloat(std::string name, float initial) {
    parameters.push_back({std::move(name), AnimatorParameter::Type::Float, initial});
}

int AnimatorController::findState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::findParameter(const std::string& name) const {
    // Of two parameters with the same name, the first is found.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

}  // namespace engine
