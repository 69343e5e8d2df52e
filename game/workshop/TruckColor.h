#pragma once
// The body paint: the material copy that rigging makes and its values, mirrored every frame, which the save file
// keeps. Only what rigging and the save file use exists so far.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class TruckColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> Chassis;
    float r = 0, g = 0, b = 0, a = 0, metallic = 0, smoothness = 0;
    // Picture code of the body skin.
    std::string skinF;

    // Mirrors the material's colour, "_Metallic" and "_Glossiness" into the values above.
    void update() override;
    // Puts the values above on `Chassis`; without a material (a paint cube without renderer) it does nothing.
    void ActiveColor();
};

}  // namespace game
