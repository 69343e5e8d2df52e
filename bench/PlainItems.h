#pragma once
// The floor of the frame benchmark: objects with a virtual update, defined in their own file so the compiler
// cannot see through the call, just as the scene cannot see through a component's update.
#include <memory>

namespace bench {

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};

std::unique_ptr<PlainBase> makePlainSpinner();

}  // namespace bench
