#pragma once
// The menu background camera's tour: fade the overlays in, jump to the next pose, hold, fade out, on to the next,
// while the component is enabled. Disabling it stops the tour and any fade where it stands; enabling it starts
// a new tour at the stored checkpoint.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

namespace game {

class MenuCamera : public engine::Component {
public:
    // The poses, position and rotation, in the order visited.
    std::vector<engine::Ref<engine::GameObject>> checkpoints;
    float tempoNoCheckpoint = 2;  // seconds
    float velocidadeFade = 1.5f;  // fade progress per second
    // Their alpha fades; red, green and blue stay.
    std::vector<engine::Ref<engine::Image>> fadeImage;
    int checkpointAtual = 0;
    // Found set at the start of a cycle, it ends the tour.
    bool desativado = false;

    void onEnable() override;

private:
    engine::Sequence tour();
    void setAlpha(float alpha);
};

}  // namespace game
