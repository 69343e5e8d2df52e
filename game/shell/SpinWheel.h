#pragma once
// The prize wheel: a spin costs a rewarded advertisement; the wheel then turns for a few whole revolutions
// with a smooth-step ease over `spinDuration` seconds, stops on a slot drawn at random and pays its prize.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class Dinheiro;
class PexloManager;

class SpinWheel : public engine::Component {
public:
    engine::Ref<engine::Image> wheelImage;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<Dinheiro> dinheiro;
    std::vector<int> premiosDinheiro;  // reais, by slot
    int totalSlots = 8;
    float spinDuration = 3;  // seconds
    int minExtraSpins = 3;
    int maxExtraSpins = 6;
    float angleOffset = 0;  // degrees at which slot 0 stops
    engine::Ref<PexloManager> pexlo;
    bool isSpinning = false;

    void start() override;
    void onDisable() override;

    void desbloquearRoleta();
    void Girar();

    // Degrees at which a spin of `revolutions` whole turns stops on `slot`, in single precision.
    static float finalAngle(float angleOffset, int totalSlots, int slot, int revolutions);
    // The eased angle at time t of a spin from `from` to `to` lasting `duration` seconds.
    static float easedAngle(float from, float to, float t, float duration);

private:
    bool settingsValid() const;
    engine::Sequence spin(int slot);
    void setAngle(float degrees);
    void finish();

    // The spin under way, so that a spin cut short by hiding the wheel can still be settled once.
    int slot_ = 0;
    float final_ = 0;
};

}  // namespace game
