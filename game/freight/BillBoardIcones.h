#pragma once
// Keeps the minimap icons turned towards the minimap camera, every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BillBoardIcones : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> icones;
    engine::Ref<engine::GameObject> cameraMinimapa;

    void update() override { GirarIcones(); }
    // Icons that are gone are skipped.
    void GirarIcones();
};

}  // namespace game
