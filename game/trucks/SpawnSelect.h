#pragma once
// The spawn-point chooser of the dealership drive: a pick moves the dealership's truck or driver spawn point to
// the picked spot and ends the drive's wait. The choice is made once per run (a scene reload clears it).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SelecaoCarro;

class SpawnSelect : public engine::Component {
public:
    bool selecionado = false;
    engine::Ref<SelecaoCarro> spawn;

    // The truck spawn point takes the picked spot's position and rotation.
    void selectSpawn(engine::GameObject* spawnSelecionado);
    // The driver spawn point takes the picked spot's position and rotation.
    void spawnPlayer(engine::GameObject* spawnPlayerSelecionado);
};

}  // namespace game
