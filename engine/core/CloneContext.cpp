#include "engine/core/CloneContext.h"

namespace engine {
namespace {
thread_local CloneContext* tCurrent = nullptr;
}

CloneContext::CloneContext() : previous_(tCurrent) { tCurrent = this; }

CloneContext::~CloneContext() {
    if (tracking_) tCurrent = previous_;
}

void CloneContext::track(HandlePtr* slot) {
    if (tCurrent && *slot) tCurrent->tracked_.push_back(slot);
}

void CloneContext::map(const Object& original, const Object& copy) {
    map_[original.handle().get()] = copy.handle();
}

void CloneContext::remap() {
    tCurrent = previous_;
    tracking_ = false;
    for (auto* slot : tracked_) {
        auto it = map_.find(slot->get());
        if (it != map_.end()) *slot = it->second;
    }
    tracked_.clear();
}

}  // namespace engine
