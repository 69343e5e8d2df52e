#pragma once
// The truck's replaced sound files: full paths on the device, empty for "not replaced". carregarAudios loads
// each stored file by path (decoded by its content) and puts it in place of the matching clip of the truck's
// audio sources and of the vehicle layer's sound component. The whistle path is stored and loaded but replaces
// nothing; the engine-brake path is never set.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class SonsCaminhoes : public engine::Component {
public:
    std::string buzinaF;
    std::string partidaF;
    std::string Rpm500F;
    std::string Rpm1500F;
    std::string penteNaTurbinaF;
    std::string freioMotorF;
    engine::Ref<engine::VehicleController> vh;

    void carregarAudios();
    // Puts a loaded clip of kind `tipo` ("Buzina", "Partida", "Rpm500", "Rpm1500", "PenteNaTurbina") in place.
    void substituir(const std::string& tipo, const engine::AudioClipPtr& clip);
    // Loads started and not yet answered.
    int carregando() const { return carregando_; }

private:
    void carregar(const std::string& path, const std::string& tipo);

    int carregando_ = 0;
};

}  // namespace game
