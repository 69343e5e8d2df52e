#pragma once
// A button that puts the Pix payment key on the system clipboard. The key is configuration (the scene hands it
// over from the shell's configuration); it is meant to be shared, so it is logged as it stands.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class CopiarPix : public engine::Component {
public:
    engine::Ref<engine::Button> copiarPix;
    std::string chavePix;

    void awake() override;
    void CopiarChavePix();
};

}  // namespace game
