#pragma once
// The trailer import menu: zip archives extracted into "Reboques".
#include "game/mods/ReboquesZipImport.h"

namespace game {

class VkTrailer : public ReboquesZipImport {
protected:
    const Texts& texts() const override;
};

}  // namespace game
