/*
 * Passes values both ways between the sliders and the truck's components: handlers bound in
 * openMenu carry the player's changes in, and update copies the components' values back out. The
 * truck is looked up on each call, but a bound handler stays with the component it was given.
 */
#include "game/trucks/SaveConfigurations.h"

#include "engine/core/GameObject.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/Data.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/HUDOficina.h"

namespace game {

Data* SaveConfigurations::dados() const {
    // An assigned `d` wins even when the dealership has another current truck.
    if (d) return d.get();
    if (caminhao && caminhao->vehiclePrefab) return caminhao->vehiclePrefab->getComponent<Data>();
    return nullptr;
}

void SaveConfigurations::openMenu() {
    Data* data = dados();
    if (!data || !hudOf) return;
    if (hudOf->slideMass && data->rigmass) {
        engine::Ref<RigidbodyConfig> mass = data->rigmass;
        hudOf->slideMass->onValueChanged.addListener(*mass, [mass](float v) { mass->changeRig(v); });
    }
    if (hudOf->slideBalanco && data->balancoC) {
        engine::Ref<BalancoCaminhao> sway = data->balancoC;
        hudOf->slideBalanco->onValueChanged.addListener(*sway, [sway](float v) { sway->changeBalanco(v); });
    }
}

void SaveConfigurations::exitOptions() {
    if (Data* data = dados()) data->Save();
}

void SaveConfigurations::update() {
    Data* data = dados();
    if (!data || !hudOf) return;
    // Set without notifying, otherwise this refresh would call the change handlers every frame as
    // if the player had moved the slider.
    if (hudOf->slideBalanco && data->balancoC) hudOf->slideBalanco->setValueWithoutNotify(data->balancoC->balanco);
    if (hudOf->slideMass && data->rigmass) hudOf->slideMass->setValueWithoutNotify(data->rigmass->rigValue);
}

}  // namespace game
