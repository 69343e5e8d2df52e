/*
 * Startup and toggle clicks share one path, SetFPS(), which applies the rate, saves it and then
 * brings the toggles into line. Independently of the cap, update() counts frames and refreshes the
 * label once at least a second of unscaled time has built up.
 */
#include "game/presentation/FpsLimiter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSettings.h"

namespace game {

namespace {
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

void FpsLimiter::awake() {
    auto* store = engine().service<engine::SettingsStore>();
    // 30 serves both when there is no store and when the key has no saved value.
    SetFPS(store ? store->getInt(fpsKey, 30) : 30);
    for (auto [toggle, rate] : caps()) {
        if (!toggle) continue;
        toggle->onValueChanged.addListener(*this, [this, rate = rate](bool on) {
            // Turning a toggle off is ignored, so the cap changes only when one is turned on.
            if (on) SetFPS(rate);
        });
    }
    if (ativarFPS && fpsText) {
        ativarFPS->onValueChanged.addListener(*this, [this](bool on) {
            if (fpsText) fpsText->gameObject().setActive(on);
        });
    }
}

void FpsLimiter::SetFPS(int value) {
    auto& quality = engine::RenderSettings::of(engine());
    quality.vSyncCount = 0;
    quality.targetFrameRate = value;
    if (auto* store = engine().service<engine::SettingsStore>()) {
        store->setInt(fpsKey, value);
        if (auto saved = store->save(); !saved) engine::Log::error("Settings not saved: ", saved.error());
    }
    engine::Log::info("FPS set to: ", value);
    AtualizarToggles(value);
}

void FpsLimiter::AtualizarToggles(int value) {
    // Setting without notification keeps this from re-entering SetFPS() through the listeners. A
    // value outside the list, such as 45, leaves every toggle off.
    for (auto [toggle, rate] : caps())
        if (toggle) toggle->setIsOnWithoutNotify(value == rate);
}

std::array<std::pair<engine::Toggle*, int>, 5> FpsLimiter::caps() const {
    return {{{toggle30.get(), 30}, {toggle60.get(), 60}, {toggle90.get(), 90}, {toggle120.get(), 120},
             {toggle144.get(), 144}}};
}

void FpsLimiter::update() {
    if (!fpsText) return;
    frames += 1;
    timer += engine().time().unscaledDeltaTime;
    if (timer < 1.0f) return;
    // Dividing by the time really elapsed corrects the overshoot past one second: 61 frames in
    // 1.02 s give 59.8, shown as 60.
    const float rate = float(frames) / timer;
    fpsText->setText(std::to_string(int(engine::math::roundToEven(rate))) + " FPS");
    // The colour follows the unrounded rate, so 49.8 reads "50 FPS" but is yellow.
    fpsText->color = rate >= 50 ? kGreen : rate >= 30 ? kYellow : kRed;
    timer = 0;
    frames = 0;
}

}  // namespace game
