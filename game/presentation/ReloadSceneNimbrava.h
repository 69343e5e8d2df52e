#pragma once
// Restarts the game: 5 seconds after its object becomes active it loads the scene of build index 0; whatever was
// not saved is lost. The scene keeps its object inactive until a restart is wanted.
#include "engine/core/Component.h"

namespace game {

class ReloadSceneNimbrava : public engine::Component {
public:
    static constexpr double kDelay = 5;  // seconds
    static constexpr int kFirstScene = 0;

    void start() override;

private:
    engine::Sequence reload();
};

}  // namespace game
