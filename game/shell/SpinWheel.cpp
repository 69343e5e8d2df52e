/*
 * Turns the wheel to a slot drawn beforehand and pays that slot's prize. The button asks pexlo for
 * an advertisement, whose reward calls Girar; that draws the slot and starts spin, which moves the
 * wheel frame by frame to an angle computed up front. The end of the turn and hiding the wheel
 * both lead to finish, where isSpinning lets just one of them pay.
 */
#include "game/shell/SpinWheel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/PexloManager.h"

namespace game {

// With 8 slots a slice is 45 degrees, so slot 3 after 4 turns at offset 0 stops at 135 + 1440 =
// 1575.
float SpinWheel::finalAngle(float offset, int slots, int slot, int revolutions) {
    const float slice = 360.0f / static_cast<float>(slots);
    return offset + slice * static_cast<float>(slot) + static_cast<float>(revolutions) * 360.0f;
}

// At 0.75 of 3 seconds u is 0.25 and s is 0.15625; halfway s is 0.5. The clamp holds the end angle
// once t passes the duration.
float SpinWheel::easedAngle(float from, float to, float t, float duration) {
    const float u = engine::math::clamp01(t / duration);
    const float s = u * u * (3.0f - 2.0f * u);
    return from + s * (to - from);
}

void SpinWheel::start() {
    if (spinButton) spinButton->onClick.addListener(*this, [this] { desbloquearRoleta(); });
}

void SpinWheel::desbloquearRoleta() {
    if (pexlo) pexlo->watchAdRoleta();
}

// Checked before each spin because finalAngle divides by totalSlots and finish indexes
// premiosDinheiro with the drawn slot.
bool SpinWheel::settingsValid() const {
    if (totalSlots <= 0 || premiosDinheiro.size() < size_t(totalSlots) || minExtraSpins > maxExtraSpins) {
        engine::Log::error("SpinWheel: ", totalSlots, " slots, ", premiosDinheiro.size(), " prizes, extra spins ",
                           minExtraSpins, " to ", maxExtraSpins, "; the wheel does not spin");
        return false;
    }
    return true;
}

void SpinWheel::Girar() {
    if (isSpinning || !settingsValid()) return;
    const int slot = engine().random().range(0, totalSlots - 1);
    startSequence(spin(slot));
}

engine::Sequence SpinWheel::spin(int slot) {
    isSpinning = true;
    if (spinButton) spinButton->setInteractable(false);
    const int revolutions = engine().random().range(minExtraSpins, maxExtraSpins);
    slot_ = slot;
    final_ = finalAngle(angleOffset, totalSlots, slot, revolutions);
    const float from = wheelImage ? wheelImage->rotation() : 0.0f;
    float t = 0;
    while (t < spinDuration) {
        // A wheel hidden mid-spin settles at once: nobody is watching it turn.
        if (!wheelImage || !wheelImage->gameObject().activeInHierarchy()) break;
        setAngle(easedAngle(from, final_, t, spinDuration));
        t += engine().time().deltaTime;
        co_await engine::nextFrame();
    }
    finish();
}

void SpinWheel::onDisable() {
    // A spin cut short by hiding the wheel settles at once, so the prize is paid and the button comes back.
    if (isSpinning) finish();
}

void SpinWheel::finish() {
    // After onDisable has settled the spin, a second call must stop here or the prize would be
    // paid twice.
    if (!isSpinning) return;
    setAngle(final_);
    const int prize = premiosDinheiro[size_t(slot_)];
    if (dinheiro) {
        dinheiro->dinheiro += static_cast<float>(prize);
        dinheiro->atualizarDinheiro();
    }
    engine::Log::info("Prêmio índice: ", slot_, " | Valor: ", prize);
    if (spinButton) spinButton->setInteractable(true);
    isSpinning = false;
}

void SpinWheel::setAngle(float degrees) {
    if (wheelImage) wheelImage->setRotation(degrees);
}

}  // namespace game
