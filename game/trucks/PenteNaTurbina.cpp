/*
 * Restores three options in awake, mirrors them on their toggles and writes them back whenever a
 * toggle changes. Each update then compares the gear with the previous frame's for the whistle,
 * matches the exhaust smoke to the engine state and finally applies the engine brake. Without a
 * vehicle or a whistle clip, update does none of this and only silences the brake loop.
 */
#include "game/trucks/PenteNaTurbina.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ParticleSystem.h"
#include "game/trucks/TruckNames.h"

namespace game {
namespace {

constexpr const char* kSmoke = "ExhaustSmokeSemi";
constexpr float kEngineBrake = 0.4f;

// A missing store behaves like a missing key: both yield `absent`, so the caller's default
// decides.
bool stored(engine::SettingsStore* store, const char* key, int absent) {
    return (store ? store->getInt(key, absent) : absent) == 1;
}

}  // namespace

void PenteNaTurbina::awake() {
    auto* store = engine().service<engine::SettingsStore>();
    // Each option is read before its toggle is bound, because bindToggle displays the field's
    // current value.
    freioMotorAtivo = stored(store, "freioMotorAtivo", 1);
    bindToggle(toggleFreioMotor.get(), freioMotorAtivo);
    if (audioFreioMotor) {
        audioFreioMotor->setLoop(true);
        audioFreioMotor->setPlayOnAwake(false);
    }
    penteAtivo = stored(store, "penteAtivo", 1);
    manual = stored(store, "manual", 0);
    bindToggle(togglePente.get(), penteAtivo);
    bindToggle(toggleManual.get(), manual);
    if (audioSource) audioSource->setPlayOnAwake(false);
    // Starting from the current gear keeps a truck already in gear 2 or above from whistling on
    // the first update.
    if (vehicle) marchaAnterior = vehicle->gearIndex();
}

// Shown before the handler is bound, so loading writes nothing to the store.
void PenteNaTurbina::bindToggle(engine::Toggle* toggle, bool& field) {
    if (!toggle) return;
    toggle->setIsOnWithoutNotify(field);
    // The handler outlives this call, so it keeps the address of the member it must write.
    bool* target = &field;
    toggle->onValueChanged.addListener(*this, [this, target](bool on) {
        *target = on;
        SalvarEstado();
    });
}

void PenteNaTurbina::SalvarEstado() {
    auto* store = engine().service<engine::SettingsStore>();
    if (!store) return;
    store->setInt("penteAtivo", penteAtivo ? 1 : 0);
    store->setInt("manual", manual ? 1 : 0);
    store->setInt("freioMotorAtivo", freioMotorAtivo ? 1 : 0);
    if (auto saved = store->save(); !saved) engine::Log::error("PenteNaTurbina: ", saved.error());
}

void PenteNaTurbina::update() {
    // The engine-brake loop stops whenever the brake is not acting, also without a truck or a whistle clip.
    if (!vehicle || !somDoPente) {
        if (audioFreioMotor && audioFreioMotor->isPlaying()) audioFreioMotor->stop();
        return;
    }
    const int gear = vehicle->gearIndex();
    assobio(gear);
    fumaca();
    if (freioMotorImage) {
        // Green shows that the option is switched on, not that the brake is acting at this moment.
        freioMotorImage->color = toggleFreioMotor && toggleFreioMotor->isOn() ? engine::Color(0, 1, 0, 1)
                                                                               : engine::Color(1, 1, 1, 1);
    }
    // Must come after assobio, which needs the previous gear. It advances even when the cooldown
    // muted the whistle, so a muted shift is not whistled later.
    marchaAnterior = gear;
    freioMotor();
}

void PenteNaTurbina::assobio(int gear) {
    const float now = float(engine().time().time);
    // Downshifts count too: 4 to 3 whistles, while 2 to 1 does not. A shift from 2 to 3 only 0.3 s
    // after a whistle stays silent with the default cooldown.
    if (gear < 2 || gear == marchaAnterior || !penteAtivo || now - tempoUltimoSom < cooldown) return;
    if (audioSource) audioSource->playOneShot(somDoPente);
    tempoUltimoSom = now;
}

void PenteNaTurbina::fumaca() {
    // Looked up again every frame, so a newly assigned vehicle needs no extra binding for its
    // smoke.
    engine::GameObject* smoke = truck_names::findExact(vehicle->gameObject(), kSmoke);
    auto* particles = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr;
    if (!particles) return;
    const bool running = vehicle->engineRunning();
    if (running && !particles->isPlaying()) particles->play();
    if (!running && particles->isPlaying()) particles->stop();
}

bool PenteNaTurbina::freioMotorAge(const engine::VehicleController& v) const {
    return v.input().vertical() <= 0.1f && v.engineRunning() && v.gearIndex() >= 1 && v.speed() > 8 &&
           v.engineRpm() > rpmMinimoFreio;
}

float PenteNaTurbina::pitchFreioMotor(float speed) { return 0.85f + 0.55f * std::clamp(speed / 120, 0.0f, 1.0f); }

void PenteNaTurbina::freioMotor() {
    const bool acting = freioMotorAtivo && freioMotorAge(*vehicle);
    if (!acting) {
        if (audioFreioMotor && audioFreioMotor->isPlaying()) audioFreioMotor->stop();
        return;
    }
    // Set before the audio checks, so a truck without a brake source or clip is still slowed.
    vehicle->input().setBrakeByCode(kEngineBrake);
    if (!audioFreioMotor || !somFreioMotor) return;
    if (!audioFreioMotor->isPlaying()) {
        // The clip is assigned only when the loop starts; after that only the pitch follows the
        // speed.
        audioFreioMotor->setClip(somFreioMotor);
        audioFreioMotor->play();
    }
    audioFreioMotor->setPitch(pitchFreioMotor(vehicle->speed()));
}

}  // namespace game
