#include "game/shell/LoadingBar.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace game {

void LoadingBar::update() {
    barProgress += speed * engine().time().deltaTime;
    if (bar) bar->setFillAmount(engine::math::clamp01(barProgress / maxBar));
    // The stop is at the constant 100 whatever maxBar says, as the bar has always behaved.
    if (barProgress > 100) speed = 0;
}

void LoadingBar::iniciarLoading() {
    if (speed == 0) speed = 20;
}

}  // namespace game
