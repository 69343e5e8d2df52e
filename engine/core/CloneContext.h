#pragma once
// While a hierarchy is being copied, every handle copied is noted, so that handles pointing inside the
// copied tree can be pointed at the copy afterwards.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace engine {

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Called by handles made or assigned while a copy is in progress on this thread (else they do nothing).
    static void track(HandlePtr* slot) {
        if (current_ && *slot) current_->tracked_.insert(slot);
    }
    // Called by a handle going away: a temporary of a copy constructor, or the old storage of a growing list.
    static void untrack(HandlePtr* slot) {
        if (current_) current_->tracked_.erase(slot);
    }

    void map(const Object& original, const Object& copy);
    // Points every tracked handle whose target was copied at the copy. Ends the context's tracking.
    void remap();

private:
    static inline thread_local CloneContext* current_ = nullptr;
    CloneContext* previous_;
    std::unordered_map<const ObjectHandle*, HandlePtr> map_;
    std::unordered_set<HandlePtr*> tracked_;
    bool tracking_ = true;
};

}  // namespace engine
