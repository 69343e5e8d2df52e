#pragma once
// Marks a trailer's attachment collider for AttachmentPointTruck; no behaviour.
#include "engine/core/Component.h"

namespace game {

class AttachPointTrailer : public engine::Component {};

}  // namespace game
