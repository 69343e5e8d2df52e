#pragma once
// The truck's replaced sound files: paths picked on the device, empty for the truck's own sound. Only what the
// save file calls exists so far.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SonsCaminhoes : public engine::Component {
public:
    std::string buzinaF, partidaF, Rpm500F, Rpm1500F, penteNaTurbinaF;

    // Loads the sound files the five paths name.
    void carregarAudios() {}
};

}  // namespace game
