/*
 * Runs the clothes shop's zone and menu. When the driver enters, the shop's buttons are bound to
 * that driver's selectors and clothes record, and a message is shown; leaving takes those bindings
 * off again by their shared key. OpenMenu does the switching between shop and walking controls,
 * called by the open button bound in awake and by the exit button bound in bindExit.
 */
#include "game/driver/TriggerLojaRoupas.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/driver/Bermuda.h"
#include "game/driver/Bone.h"
#include "game/driver/Camisetas.h"
#include "game/driver/HudLojaRoupa.h"
#include "game/driver/Mochila.h"
#include "game/driver/Oculos.h"
#include "game/driver/PlayerData.h"
#include "game/driver/Relogio.h"
#include "game/driver/Sapatos.h"
#include "game/presentation/HUDGame.h"

using namespace engine;

namespace game {

namespace {

// All zone bindings share one key, so unbind can take them off without touching listeners that
// other code put on the same button.
void bind(const Ref<Button>& button, Object& target, std::function<void()> fn) {
    if (Button* b = button.get()) b->onClick.addListener(target, TriggerLojaRoupas::kBindingKey, std::move(fn));
}

void unbind(const Ref<Button>& button) {
    if (Button* b = button.get()) b->onClick.removeListener(std::string(TriggerLojaRoupas::kBindingKey));
}

void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

// Takes the two methods as member pointers because the selectors name them differently, for
// example BoneLeft, SapatoLeft and plain Left. A driver without the selector passes null, and its
// two buttons stay unbound.
template <class Selector>
void pair(Selector* s, const Ref<Button>& left, const Ref<Button>& right, void (Selector::*prev)(),
          void (Selector::*next)()) {
    if (!s) return;
    bind(left, *s, [s, prev] { (s->*prev)(); });
    bind(right, *s, [s, next] { (s->*next)(); });
}

}  // namespace

void TriggerLojaRoupas::awake() {
    // Bound for the trigger itself and without the shared key, so unbindSelectors does not remove
    // it when a driver leaves.
    if (Button* b = Btn_Open_Menu.get()) b->onClick.addListener(*this, [this] { OpenMenu(true); });
}

// Opening and closing differ just in the menu and the walking controls, which take opposite
// states: with aberto true the menu is on and the walking controls are off. The vehicle controls,
// the message and cameraPersonagem go off in both cases.
void TriggerLojaRoupas::OpenMenu(bool aberto) {
    if (HudLojaRoupa* h = hudCloth.get()) show(h->MenuLojaRoupas, aberto);
    if (HUDGame* h = hudgame.get()) {
        show(h->VehicleControls, false);
        show(h->playerControls, !aberto);
    }
    show(Message, false);
    show(cameraPersonagem, false);
}

void TriggerLojaRoupas::onTriggerEnter(Collider& other) {
    GameObject& driver = other.gameObject();
    if (!driver.compareTag("Player")) return;
    // The zone's sprite is hidden while the driver stands inside and returns in onTriggerExit.
    if (SpriteRenderer* s = sprite.get()) s->setEnabled(false);
    bindSelectors(driver);
    bindExit();
    show(Message, true);
}

void TriggerLojaRoupas::onTriggerExit(Collider& other) {
    GameObject& driver = other.gameObject();
    if (!driver.compareTag("Player")) return;
    if (SpriteRenderer* s = sprite.get()) s->setEnabled(true);
    unbindSelectors(driver);
    bindExit();
    show(Message, false);
}

// Looks the selectors up on the object that entered, so the buttons change the clothes of that
// driver. A kind added here also needs its two buttons in the table of unbindSelectors, or they
// would stay bound after the driver leaves.
void TriggerLojaRoupas::bindSelectors(GameObject& driver) {
    HudLojaRoupa* h = hudCloth.get();
    if (!h) return;
    if (auto* s = driver.getComponent<Bone>()) {
        Log::info("Detectado Script das Rodas");
        pair(s, h->LeftBone, h->RightBone, &Bone::BoneLeft, &Bone::BoneRight);
    }
    pair(driver.getComponent<Sapatos>(), h->LeftSapato, h->RightSapato, &Sapatos::SapatoLeft, &Sapatos::SapatoRight);
    pair(driver.getComponent<Camisetas>(), h->LeftCamiseta, h->RightCamiseta, &Camisetas::Left, &Camisetas::Right);
    pair(driver.getComponent<Bermuda>(), h->LeftBermuda, h->RightBermuda, &Bermuda::Left, &Bermuda::Right);
    pair(driver.getComponent<Oculos>(), h->LeftOculos, h->RightOculos, &Oculos::Left, &Oculos::Right);
    pair(driver.getComponent<Mochila>(), h->LeftMochila, h->RightMochila, &Mochila::Left, &Mochila::Right);
    pair(driver.getComponent<Relogio>(), h->LeftRelogio, h->RightRelogio, &Relogio::Left, &Relogio::Right);
    // Selector buttons change indices in memory; this one writes them to disk through the same
    // driver's record.
    if (auto* d = driver.getComponent<PlayerData>()) bind(h->SaveGameCloth, *d, [d] { d->SaveClothes(); });
}

void TriggerLojaRoupas::unbindSelectors(GameObject& driver) {
    HudLojaRoupa* h = hudCloth.get();
    if (!h) return;
    if (driver.getComponent<Bone>()) Log::info("Botões Núlos");
    // Pairs each button with whether this driver has the component behind it, matching the
    // conditions under which bindSelectors bound it. A driver without glasses, for instance,
    // leaves both glasses buttons alone. The table points at the HUD's own references, so h has to
    // outlive the loop.
    const std::pair<Ref<Button>*, bool> buttons[] = {
        {&h->LeftBone, driver.getComponent<Bone>() != nullptr},
        {&h->RightBone, driver.getComponent<Bone>() != nullptr},
        {&h->LeftSapato, driver.getComponent<Sapatos>() != nullptr},
        {&h->RightSapato, driver.getComponent<Sapatos>() != nullptr},
        {&h->LeftCamiseta, driver.getComponent<Camisetas>() != nullptr},
        {&h->RightCamiseta, driver.getComponent<Camisetas>() != nullptr},
        {&h->LeftBermuda, driver.getComponent<Bermuda>() != nullptr},
        {&h->RightBermuda, driver.getComponent<Bermuda>() != nullptr},
        {&h->LeftOculos, driver.getComponent<Oculos>() != nullptr},
        {&h->RightOculos, driver.getComponent<Oculos>() != nullptr},
        {&h->LeftMochila, driver.getComponent<Mochila>() != nullptr},
        {&h->RightMochila, driver.getComponent<Mochila>() != nullptr},
        {&h->LeftRelogio, driver.getComponent<Relogio>() != nullptr},
        {&h->RightRelogio, driver.getComponent<Relogio>() != nullptr},
        {&h->SaveGameCloth, driver.getComponent<PlayerData>() != nullptr},
    };
    for (auto [button, present] : buttons)
        if (present) unbind(*button);
}

// Closing is idempotent, so binding the exit button at every arrival and departure does no harm; it keeps no
// key, and leaving the zone leaves it bound.
void TriggerLojaRoupas::bindExit() {
    HudLojaRoupa* h = hudCloth.get();
    if (Button* b = h ? h->sairLojaRoupa.get() : nullptr) b->onClick.addListener(*this, [this] { OpenMenu(false); });
}

}  // namespace game
