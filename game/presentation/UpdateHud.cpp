/*
 * Connects a truck to the shared HUD and workshop controls, then shows that truck's state.
 * updateControls() binds the paint first and then, if the truck has VehicleParts, its cameras,
 * doors, hitch or cargo, suspension, steering and windows, each step passing over what is absent.
 * On the way it stores the truck's components in vh, gas and sensibilidadeVolante, which update()
 * reads every frame. Until vh is set, update() does nothing. alterarVolante() runs on a button
 * press and uses vh as it is at that moment, not as it was when the button was bound.
 */
#include "game/presentation/UpdateHud.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/NumberFormat.h"
#include "game/driver/TriggerEnterCar.h"
#include "game/freight/CargasFind.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/Gasolina.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/PastaRefMod.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/camera.h"
#include "game/trucks/ControleVidro.h"
#include "game/trucks/Data.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/Suspensao.h"
#include "game/trucks/VehicleParts.h"
#include "game/trucks/sistemaPortas.h"
#include "game/workshop/HUDOficina.h"
#include "game/workshop/Tintwell.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"
#include "game/workshop/Zeptar_ExampleScript.h"

namespace game {

using engine::GameObject;

namespace {

using ButtonRef = engine::Ref<engine::Button>;

// A name rule of a door list: the text the lower-cased name contains, the button it shows, the button it binds.
struct DoorRule {
    // Must be written in lower case, since it is searched for in the output of lowerCase(); a
    // capital letter here would match nothing.
    const char* contains;
    // Pointers to members, so a rule names a button without a HUD at hand and bindList() looks it
    // up in the one it is given.
    ButtonRef HUDGame::*shown;
    ButtonRef HUDGame::*bound;
};

// Changes only A to Z. Other bytes, such as those of accented letters, pass through, so the result
// does not depend on the locale.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Every rule is tested for each door, in order; a door answers a given button once, since a second binding would
// toggle it back within the same press.
void bindList(HUDGame& hud, const std::vector<engine::Ref<GameObject>>& doors, const std::vector<DoorRule>& rules) {
    for (const auto& door : doors) {
        if (!door) continue;
        const std::string name = lowerCase(door->name());
        // Starts empty for each door, so two doors may share a button and both answer the same
        // press.
        std::vector<engine::Button*> bound;
        for (const DoorRule& rule : rules) {
            if (name.find(rule.contains) == std::string::npos) continue;
            // The button appears as soon as the name matches, even if the door has no
            // sistemaPortas or an earlier rule has already bound it.
            if (engine::Button* shown = (hud.*rule.shown).get()) shown->gameObject().setActive(true);
            engine::Button* button = (hud.*rule.bound).get();
            if (!button || std::find(bound.begin(), bound.end(), button) != bound.end()) continue;
            bound.push_back(button);
            if (auto* d = door->getComponent<sistemaPortas>())
                button->onClick.addListener(*d, [d] { d->abrirPorta(); });
        }
    }
}

}  // namespace

void UpdateHud::updateControls(GameObject* vehiclePrefab) {
    if (!vehiclePrefab) return;
    // Comes before the parts check, so a truck without VehicleParts still gets its paint bound.
    bindPaint(*vehiclePrefab);
    auto* parts = vehiclePrefab->getComponent<VehicleParts>();
    if (!parts) {
        engine::Log::error("VehicleParts não encontrado");
        return;
    }
    bindParts(*vehiclePrefab, *parts);
}

void UpdateHud::bindPaint(GameObject& truck) {
    // Gives a paint binding the truck's material and lets it hear zeptar's colour changes. The
    // material is set even when zeptar is absent.
    auto paint = [](Zeptar_ExampleScript* binding, std::shared_ptr<engine::Material> material) {
        if (!binding) return;
        binding->material = std::move(material);
        if (binding->zeptar)
            binding->zeptar->onColorChanged.addListener(*binding, [binding](engine::Color c) { binding->OnChangeColor(c); });
    };
    if (auto* body = truck.getComponent<TruckColor>()) {
        paint(pinturaCaminhao.get(), body->Chassis);
        engine::Log::info("Consegui pegar o script de pintura");
    } else {
        engine::Log::info("Pintura falso");
    }
    if (auto* glass = truck.getComponent<VidroColor>())
        paint(pinturaVidro.get(), glass->Vidro);
    else
        engine::Log::info("Vidro");
}

void UpdateHud::bindParts(GameObject& truck, const VehicleParts& parts) {
    if (parts.enterExitPoint)
        if (auto* trigger = parts.enterExitPoint->getComponent<TriggerEnterCar>()) trigger->hud = hud;
    // The indicator turns green for a truck with a hood camera and red for one without. In the
    // second case cam keeps the HoodCameraPV it had.
    if (parts.hoodCamera) {
        if (cam) cam->HoodCameraPV = parts.hoodCamera;
        if (hud && hud->imgInteriorConfigurado) hud->imgInteriorConfigurado->color = engine::Color(0, 1, 0, 1);
    } else if (hud && hud->imgInteriorConfigurado) {
        hud->imgInteriorConfigurado->color = engine::Color(1, 0, 0, 1);
    }
    if (parts.pivotThirdCam && cam) cam->target = parts.pivotThirdCam;
    bindDoors(parts);
    bindHitchOrCargo(truck, parts);
    bindSuspension(truck);
    bindSteering(truck, parts);
    bindWindows(truck);
    // Assigned even when the result is null: a truck without a controller clears vh, and update()
    // then stops refreshing the HUD. pente is given the same handle.
    vh = truck.getComponent<engine::VehicleController>();
    if (pente) pente->vehicle = vh;
    if (auto* tank = truck.getComponent<Gasolina>()) gas = tank;
}

void UpdateHud::bindDoors(const VehicleParts& parts) {
    if (!hud) return;
    using H = HUDGame;
    // A name with "frentec" also contains "frente", so such a left door passes two rules:
    // "Porta_FrenteC" is bound to btnPortaEqF by the first and to btnPortaEqT by the third, and
    // answers both. "traseirac" likewise gets both buttons.
    bindList(*hud, parts.portasEsquerdas,
             {{"frente", &H::btnPortaEqF, &H::btnPortaEqF}, {"traseira", &H::btnPortaEqT, &H::btnPortaEqT},
              {"frentec", &H::btnPortaEqF, &H::btnPortaEqT}, {"traseirac", &H::btnPortaEqT, &H::btnPortaEqF}});
    // On this side the longer names bind the same button as the shorter ones, so the second match
    // adds no listener.
    bindList(*hud, parts.portasDireitas,
             {{"frente", &H::btnPortaDrF, &H::btnPortaDrF}, {"traseira", &H::btnPortaDrT, &H::btnPortaDrT},
              {"frentec", &H::btnPortaDrF, &H::btnPortaDrF}, {"traseirac", &H::btnPortaDrT, &H::btnPortaDrT}});
    // One of these letters anywhere in the name is enough, and several still bind the door once:
    // "PortaMalaDireita" matches "e" and "d", while "PortaMala" matches none and stays unbound.
    bindList(*hud, parts.portaMala,
             {{"c", &H::btnPortaM, &H::btnPortaM}, {"b", &H::btnPortaM, &H::btnPortaM},
              {"e", &H::btnPortaM, &H::btnPortaM}, {"d", &H::btnPortaM, &H::btnPortaM}});
}

void UpdateHud::bindHitchOrCargo(GameObject& truck, const VehicleParts& parts) {
    // An attachment point rules out the cargo search below, even when no ConectarTrailer is found
    // on it.
    if (parts.attachmentPoint) {
        if (auto* hitch = parts.attachmentPoint->getComponent<ConectarTrailer>(); hitch && hud)
            hitch->engate = hud->engateTrailer;
        return;
    }
    auto* folder = truck.getComponent<PastaRefMod>();
    // A truck with a filled localPasta goes straight to searchCargas(); for the others
    // cargasJogo() has to run before it.
    if (hudf && folder && !folder->localPasta.empty()) {
        hudf->searchCargas();
        return;
    }
    if (auto* cargo = truck.getComponent<CargasFind>()) cargo->cargasJogo();
    if (hudf) hudf->searchCargas();
}

void UpdateHud::bindSuspension(GameObject& truck) {
    auto* data = truck.getComponent<Data>();
    if (!data || !data->susp || !hudOf) return;
    Suspensao* s = data->susp.get();
    // `set` points to a Suspensao method, so one helper serves all four slider lists. Passing *s
    // as the listener's owner ties the raw pointer in the lambda to the life of the object it
    // calls.
    auto bind = [s](const std::vector<engine::Ref<engine::Slider>>& sliders, void (Suspensao::*set)(float)) {
        for (const auto& slider : sliders)
            if (slider) slider->onValueChanged.addListener(*s, [s, set](float v) { (s->*set)(v); });
    };
    bind(hudOf->slideSuspFrente, &Suspensao::suspensaoFrontalF);
    bind(hudOf->slideSuspTras, &Suspensao::suspensaoTraseiraF);
    bind(hudOf->slideCambageFrente, &Suspensao::cambageFrente);
    bind(hudOf->slideCambageTras, &Suspensao::cambageTraseira);
}

void UpdateHud::bindSteering(GameObject& truck, const VehicleParts& parts) {
    if (parts.volante && hud && hud->btnInverter) {
        // The press keeps a weak handle, not the raw pointer, because this listener belongs to the
        // HUD component and can outlive the truck. Once the truck is destroyed, own.get() gives
        // null and alterarVolante() returns at once.
        engine::Ref<GameObject> own = &truck;
        hud->btnInverter->onClick.addListener(*this, [this, own] { alterarVolante(own.get()); });
    }
    if (auto* rate = truck.getComponent<SensibilidadeVolante>()) {
        sensibilidadeVolante = rate;
        if (hud && hud->sliderSensiVolante)
            hud->sliderSensiVolante->onValueChanged.addListener(*rate, [rate](float v) { rate->changeSensi(v); });
    }
}

void UpdateHud::bindWindows(GameObject& truck) {
    auto* windows = truck.getComponent<ControleVidro>();
    if (!windows || !hud) return;
    if (hud->menuAjusteJanela) hud->menuAjusteJanela->setActive(true);
    windows->ajustarPosJanela();
    auto bind = [windows](const engine::Ref<engine::Slider>& slider, bool present, void (ControleVidro::*set)(float)) {
        if (!slider) return;
        // Set both ways because one slider serves truck after truck: a truck without this window
        // hides it, and the next one that has the window shows it again.
        slider->gameObject().setActive(present);
        if (present) slider->onValueChanged.addListener(*windows, [windows, set](float v) { (windows->*set)(v); });
    };
    bind(hud->sliderJanelaDF, bool(windows->janelaDireitaFrente), &ControleVidro::AjustarJanelaDireita);
    bind(hud->sliderJanelaEF, bool(windows->janelaEsquerdaFrente), &ControleVidro::AjustarJanelaEsquerda);
}

void UpdateHud::alterarVolante(GameObject* vehicle) {
    if (!vehicle || !hud) return;
    // With no controller there is no ratio to turn round, so only the flag flips.
    if (!vh) {
        hud->inverterVolante = !hud->inverterVolante;
        return;
    }
    // The truck's own ratio decides, so the first press always turns the wheel the other way; the flag follows.
    engine::VehicleSteering& steering = vh->steering();
    // Only the sign of the old ratio counts, and its size becomes razaoVolante: 12 goes to -5, and
    // the next press gives 5. Zero is not positive, so it also gives 5.
    const float ratio = steering.steeringWheelRatio() > 0 ? -razaoVolante : razaoVolante;
    steering.setSteeringWheelRatio(ratio);
    hud->inverterVolante = ratio < 0;
}

void UpdateHud::openPivotMenu() {
    if (!hud) return;
    // The flag leads and the menu follows it, so the flag flips even when menuAssento is not set.
    hud->menuAjustePivot = !hud->menuAjustePivot;
    if (hud->menuAssento) hud->menuAssento->setActive(hud->menuAjustePivot);
}

void UpdateHud::update() {
    if (!vh || !hud) return;
    engine::VehicleController& v = *vh;
    // Both labels must be set for either to be refreshed.
    if (hud->marchaText && hud->velocidadeCaminhao) {
        hud->marchaText->setText(v.gearName());
        // km/h in floats, as the speed is kept, so 3.5 km/h stays a half and goes to the even 4.
        const float kmh = v.speed() * 3.6f;
        hud->velocidadeCaminhao->setText(engine::NumberFormat::whole(double(kmh)) + " Km/h");
    }
    const float handbrake = v.input().handbrake();
    // Only the two end positions choose a sprite, 0 the first and 1 the second; at 0.5 the last
    // one stays.
    if (hud->handbreak && hud->HandBSprite.size() >= 2 && (handbrake == 0 || handbrake == 1))
        hud->handbreak->setSprite(hud->HandBSprite[handbrake == 0 ? 0 : 1]);
    if (hud->ligarDesligar && hud->Motor.size() >= 2) hud->ligarDesligar->setSprite(hud->Motor[v.ignition() ? 1 : 0]);
    // Sent every frame, so a change of hud->manual reaches the transmission at the next update.
    v.transmission().setShiftMode(hud->manual ? engine::ShiftMode::Manual : engine::ShiftMode::Automatic);
    v.transmission().setReverseChange(engine::ReverseChange::OnShiftInput);
    // The slider's own listener calls changeSensi(), so the stored value is shown without
    // notifying; otherwise this refresh would feed back into the setting.
    if (hud->sliderSensiVolante && sensibilidadeVolante && sensibilidadeVolante->vehicle)
        hud->sliderSensiVolante->setValueWithoutNotify(sensibilidadeVolante->sensibilidade);
    // A zero capacity would divide by zero, so the bar then keeps its last fill. An amount of 150
    // with a capacity of 600 fills 0.25 of it.
    if (gas && hud->fuelBar && gas->capacity != 0) hud->fuelBar->setFillAmount(gas->amount / gas->capacity);
}

}  // namespace game
