#pragma once
// The glass paint: the material copy that rigging makes and its colour, mirrored every frame, which the save
// file keeps. Only what rigging and the save file use exists so far.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class VidroColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> Vidro;
    float r = 0, g = 0, b = 0, a = 0.5f;

    // Mirrors the material's colour into the values above.
    void update() override;
    // Puts the colour above on `Vidro`; without a material it does nothing.
    void ActiveColor();
};

}  // namespace game
