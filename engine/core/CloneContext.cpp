/*
 * Stacks copy contexts per thread, the newest collecting handles; remap() steps back to the
 * previous one before redirecting, and the destructor does so if remap() never ran.
 */
#include "engine/core/CloneContext.h"

namespace engine {

CloneContext::CloneContext() : previous_(current_) { current_ = this; }

CloneContext::~CloneContext() {
    if (tracking_) current_ = previous_;
}

void CloneContext::map(const Object& original, const Object& copy) {
    map_[original.handle().get()] = copy.handle();
}

void CloneContext::remap() {
    current_ = previous_;
    tracking_ = false;
    for (auto* slot : tracked_) {
        auto it = map_.find(slot->get());
        if (it != map_.end()) *slot = it->second;
    }
    tracked_.clear();
}

}  // namespace engine
