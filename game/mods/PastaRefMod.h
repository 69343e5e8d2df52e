#pragma once
// The folder an imported truck or trailer template came from; copies carry it, so rigging finds the mod's
// cargo files beside the model.
#include <string>

#include "engine/core/Component.h"

namespace game {

class PastaRefMod : public engine::Component {
public:
    // Full path of the folder that holds the template's FBX file.
    std::string localPasta;

    void definirPasta(const std::string& pasta) { localPasta = pasta; }
};

}  // namespace game
