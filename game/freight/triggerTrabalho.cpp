/*
 * Switches the pages of the job menu as colliders enter and leave a zone. Entry picks the cargo or
 * the trailer page from the root object's tag, its CargasFind and the job state, and exit closes
 * the menu again. Both do nothing without a menu.
 */
#include "game/freight/triggerTrabalho.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/freight/CargasFind.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/SelecaoReboque.h"
#include "game/mods/LoadReboque.h"

namespace game {
namespace {

void mostrar(const engine::Ref<engine::GameObject>& o, bool visible) {
    if (o) o->setActive(visible);
}

// Switches the component and its object together, so neither stays off when the menu opens.
void abrirMenu(HUDFretes& f, bool aberto) {
    if (!f.menuSistemaTrabalho) return;
    f.menuSistemaTrabalho->setEnabled(aberto);
    f.menuSistemaTrabalho->gameObject().setActive(aberto);
}

}  // namespace

void triggerTrabalho::onTriggerEnter(engine::Collider& other) {
    if (!menuFretes) return;
    HUDFretes& f = *menuFretes;
    engine::GameObject& root = other.gameObject().root();
    abrirMenu(f, true);
    // Checked on the root because the collider may belong to a child part of the truck.
    if (root.compareTag("Vehicle") && !f.trabalhoAtivo && root.getComponent<CargasFind>()) {
        mostrar(f.btnAbrirFretes, true);
        mostrar(f.menuCargaSeca, true);
        mostrar(f.menuReboque, false);
        return;
    }
    mostrar(f.menuCargaSeca, false);
    mostrar(f.menuReboque, true);
    SelecaoReboque* selecao = f.modReboque ? f.modReboque->selecaoReboque.get() : nullptr;
    // With no selector or no spawn on either side, the page still opens and the spawn point stays
    // where it was.
    if (spawnPositionTrailer && selecao && selecao->spawnPosScene) {
        engine::Transform& spawn = selecao->spawnPosScene->transform();
        spawn.setRotation(spawnPositionTrailer->transform().rotation());
        spawn.setPosition(spawnPositionTrailer->transform().position());
    }
}

void triggerTrabalho::onTriggerExit(engine::Collider& other) {
    if (menuFretes && other.gameObject().compareTag("Vehicle") && !menuFretes->trabalhoAtivo)
        abrirMenu(*menuFretes, false);
}

}  // namespace game
