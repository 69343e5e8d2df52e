/*
 * Moves the dealership's spawn points to the spots picked by the player. Both handlers share
 * moveTo and then raise the same flag, so either pick counts as the choice.
 */
#include "game/trucks/SpawnSelect.h"

#include "engine/core/Transform.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {
namespace {

void moveTo(engine::GameObject* point, const engine::GameObject* picked) {
    if (!point || !picked) return;
    // World position and rotation are copied, so the point and the spot may have different
    // parents.
    point->transform().setPosition(picked->transform().position());
    point->transform().setRotation(picked->transform().rotation());
}

}  // namespace

void SpawnSelect::selectSpawn(engine::GameObject* spawnSelecionado) {
    if (spawn) moveTo(spawn->spawnVehicleScene.get(), spawnSelecionado);
    selecionado = true;
}

void SpawnSelect::spawnPlayer(engine::GameObject* spawnPlayerSelecionado) {
    if (spawn) moveTo(spawn->spawnPlayerPos.get(), spawnPlayerSelecionado);
    selecionado = true;
}

}  // namespace game
