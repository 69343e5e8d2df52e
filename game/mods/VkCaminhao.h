#pragma once
// The truck import menu: zip archives extracted into "Mods".
#include "game/mods/ReboquesZipImport.h"

namespace game {

class VkCaminhao : public ReboquesZipImport {
protected:
    const Texts& texts() const override;
};

}  // namespace game
