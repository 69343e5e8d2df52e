#pragma once
// While a hierarchy is being copied, every handle copied is noted, so that handles pointing inside the
// copied tree can be pointed at the copy afterwards.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Called by handle copies; does nothing when no copy is in progress on this thread.
    static void track(HandlePtr* slot);

    void map(const Object& original, const Object& copy);
    // Points every tracked handle whose target was copied at the copy. Ends the context's tracking.
    void remap();

private:
    CloneContext* previous_;
    std::unordered_map<const ObjectHandle*, HandlePtr> map_;
    std::vector<HandlePtr*> tracked_;
    bool tracking_ = true;
};

}  // namespace engine
