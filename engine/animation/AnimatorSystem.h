#pragma once
// The scene's animation phase: evaluates every enabled animator once a frame with the frame's scaled time.
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Animator;

class AnimatorSystem : public SceneSystem {
public:
    explicit AnimatorSystem(Scene& scene) : scene_(scene) {}
    void add(Animator* animator);
    void remove(Animator* animator);
    void animate() override;
    size_t count() const { return animators_.size(); }

private:
    Scene& scene_;
    std::vector<Animator*> animators_;  // enabled ones, in the order they were enabled
};

}  // namespace engine
