#pragma once
// The body paint: the material copy that rigging makes and its values, mirrored every frame, which the truck's
// save file keeps; and the body skin, downloaded by its picture code every time the truck is made.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"

namespace game {

class Data;

class TruckColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> Chassis;
    float r = 0, g = 0, b = 0, a = 0, metallic = 0, smoothness = 0;
    // Picture code of the body skin.
    std::string skinF;
    engine::Ref<Data> SaveGame;

    void start() override;
    // Mirrors the material's colour, "_Metallic" and "_Glossiness" into the values above.
    void update() override;
    // Puts the values above on `Chassis` and starts the download of the skin `skinF`.
    void ActiveColor();
    // Takes the material's values and writes the truck's save file.
    void SaveColor();
    // Lays the picture of `codigoImagem` on `Chassis` when its download ends; an empty code does nothing.
    engine::Sequence CarregarImagem(std::string codigoImagem);

private:
    void espelhar();
};

}  // namespace game
