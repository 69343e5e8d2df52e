#include "game/freight/CargasFind.h"

namespace game {
namespace {

engine::GameObject* directChild(const engine::GameObject& parent, const std::string& name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        if (parent.child(i)->name() == name) return parent.child(i);
    }
    return nullptr;
}

}  // namespace

void CargasFind::procurarCargas(const std::string&) { cargasJogo(); }

void CargasFind::cargasJogo() {
    vehicle = &gameObject();
    engine::Ref<engine::GameObject>* slots[] = {&carga1, &carga2, &carga3, &carga4, &carga5};
    cargas.clear();
    for (int i = 0; i < 5; ++i) {
        *slots[i] = directChild(gameObject(), "Carga" + std::to_string(i + 1));
        if (*slots[i]) cargas.push_back(*slots[i]);
    }
    for (auto& slot : cargas) slot->setActive(false);
}

}  // namespace game
