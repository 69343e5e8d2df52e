/*
 * Keeps the enabled cameras in order and picks the live one by a scan on each call.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"

namespace engine {

void VirtualCameraRegistry::add(VirtualCamera& camera) {
    // Prevents duplicates and moves a camera added again to the end, where it wins ties.
    remove(camera);
    enabled_.emplace_back(camera);
}

void VirtualCameraRegistry::remove(VirtualCamera& camera) {
    std::erase_if(enabled_, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
}

VirtualCamera* VirtualCameraRegistry::live() const {
    VirtualCamera* best = nullptr;
    // Later entries win ties: priorities 10, 20, 20 give the third.
    for (const Ref<VirtualCamera>& r : enabled_)
        if (VirtualCamera* c = r.get(); c && (!best || c->priority >= best->priority)) best = c;
    return best;
}

}  // namespace engine
