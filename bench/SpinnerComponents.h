#pragma once
// Components of the frame benchmark, defined in their own file like the game's components.
#include "engine/core/GameObject.h"

namespace bench {

void addSpinner(engine::GameObject& object);
void addIdle(engine::GameObject& object);
// Starts a sequence and a delayed call that both outlast the benchmark.
void addWaiter(engine::GameObject& object);

}  // namespace bench
