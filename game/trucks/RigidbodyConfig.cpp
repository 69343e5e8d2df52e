#include "game/trucks/RigidbodyConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

void RigidbodyConfig::procurarScript() {
    selecao = scene().findObjectOfType<SelecaoCarro>();
    if (selecao && selecao->vehiclePrefab) rig = getComponent<engine::Rigidbody>();
}

}  // namespace game
