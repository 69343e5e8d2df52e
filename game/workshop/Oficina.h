#pragma once
// A workshop holder with a reference to a truck's save component that nothing reads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Data;

class Oficina : public engine::Component {
public:
    engine::Ref<Data> saveGame;
};

}  // namespace game
