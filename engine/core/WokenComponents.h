#pragma once
// The components of one type in a scene that have woken, in waking order: `scene.system<WokenComponents<T>>()`.
// A type notes itself in its awake(); destroyed ones drop out. A look-up can then skip the scene walk while none
// of its type has woken, or pick among the woken ones.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
class WokenComponents : public SceneSystem {
public:
    explicit WokenComponents(Scene&) {}
    void add(T& component) { woken_.emplace_back(component); }
    const std::vector<Ref<T>>& live() {
        std::erase_if(woken_, [](const Ref<T>& c) { return !c; });
        return woken_;
    }

private:
    std::vector<Ref<T>> woken_;
};

}  // namespace engine
