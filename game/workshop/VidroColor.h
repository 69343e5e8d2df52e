#pragma once
// The glass paint: the material copy that rigging makes and its colour, mirrored every frame, which the truck's
// save file keeps.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace game {

class Data;

class VidroColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> Vidro;
    float r = 0, g = 0, b = 0, a = 0.5f;
    engine::Ref<Data> SaveGame;

    void start() override;
    // Mirrors the material's colour into the values above.
    void update() override;
    // Puts the colour above on `Vidro`; without a material it does nothing.
    void ActiveColor();
    // Takes the material's colour and writes the truck's save file.
    void SaveColor();

private:
    void espelhar();
};

}  // namespace game
