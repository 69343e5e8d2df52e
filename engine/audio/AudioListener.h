#pragma once
// The ears of the scene: each frame, after the updates, puts the device's listener at this object's position
// and facing. Usually on the active camera; with several, the last one to run wins.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void lateUpdate() override;
};

}  // namespace engine
