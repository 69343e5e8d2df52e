#pragma once
// The turbo whistle, the engine brake and their option toggles, serving whichever truck is current (`vehicle`,
// handed by the dealership and the HUD binding). The whistle sounds on a change into gear index 2 or above at
// most once per `cooldown`; the engine brake holds a code-set brake of 0.4 (which never lowers the player's own
// braking) while the driver lifts off at speed, with its own pitched loop. The three options live in the
// settings store as "penteAtivo", "manual" and "freioMotorAtivo" (1 on, anything else off).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class PenteNaTurbina : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
    engine::AudioClipPtr somDoPente;
    engine::Ref<engine::AudioSource> audioSource;
    float cooldown = 0.5f;  // seconds between two whistles
    int marchaAnterior = 0;
    float tempoUltimoSom = 0;  // seconds since start
    bool penteAtivo = true;
    bool manual = false;  // stored and restored only
    bool freioMotorAtivo = true;
    engine::Ref<engine::Toggle> togglePente, toggleManual, toggleFreioMotor;
    engine::Ref<engine::Image> freioMotorImage;
    float rpmMinimoFreio = 1000;  // rpm
    engine::AudioClipPtr somFreioMotor;
    engine::Ref<engine::AudioSource> audioFreioMotor;

    void awake() override;
    void update() override;
    // Writes the three options and flushes the store.
    void SalvarEstado();
    // Whether the engine brake acts on `v` in this frame (option aside).
    bool freioMotorAge(const engine::VehicleController& v) const;
    // The engine-brake sound's pitch at a speed in m/s.
    static float pitchFreioMotor(float speed);

private:
    void bindToggle(engine::Toggle* toggle, bool& field);
    void assobio(int gear);
    void fumaca();
    void freioMotor();
};

}  // namespace game
