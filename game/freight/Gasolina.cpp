#include "game/freight/Gasolina.h"

#include "engine/core/Math.h"

namespace game {

void Gasolina::refuelAds() { amount = engine::math::clamp(amount + 10.0f, 0.0f, capacity); }

}  // namespace game
