#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimatorSystem::add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::remove(Animator* animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), animator), animators_.end());
}

void AnimatorSystem::animate() {
    const float dt = scene_.engine().time().deltaTime;
    // Evaluation runs no game code, so the list cannot change under the loop.
    for (Animator* a : animators_) a->evaluate(dt);
}

}  // namespace engine
