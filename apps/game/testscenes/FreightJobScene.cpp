/*
 * Builds the full game scene and adds one component that plays the first drive through the game's
 * own buttons. Its coroutine finds the profile panel, the freight jobs and the truck selection
 * once, then waits on two conditions, for the panel and then for a running job. Only after the
 * second wait does it read the truck, since the truck may not exist earlier. A missing object is
 * logged and ends the visit.
 */
#include "apps/game/testscenes/FreightJobScene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/triggerTrabalho.h"
#include "game/scene/GameScene.h"
#include "game/shell/CreateProfile.h"
#include "game/trucks/SelecaoCarro.h"

using namespace engine;

namespace {

class FreightJobVisit : public Component {
public:
    void start() override { startSequence(visit()); }

private:
    Sequence visit() {
        profile_ = scene().findObjectOfType<game::CreateProfile>(true);
        fretes_ = scene().findObjectOfType<game::HUDFretes>(true);
        selecao_ = scene().findObjectOfType<game::SelecaoCarro>(true);
        // The truck is not tested here: jobOn_ waits for it later.
        if (!profile_ || !profile_->btnCreateProfile || !fretes_ || !selecao_) {
            Log::error("Freight visit: the game scene has no profile panel or freight jobs");
            co_return;
        }
        co_await until(panelUp_);
        co_await seconds(0.5);
        // A first start asks for the language over the profile panel.
        if (GameObject* idioma = scene().find("CanvasMenu/LanguageMenu/BtnPortuguês"))
            if (idioma->activeInHierarchy()) idioma->getComponent<Button>()->onPointerClick({});
        Log::info("Freight visit: pressing \"Criar perfil\"");
        profile_->btnCreateProfile->onPointerClick({});
        co_await until(jobOn_);
        co_await seconds(2);
        GameObject* zone = nullptr;
        // The first active zone found wins; zones under inactive objects are passed over.
        for (auto* z : scene().findObjectsOfType<game::triggerTrabalho>())
            if (!zone && z->gameObject().activeInHierarchy()) zone = &z->gameObject();
        auto* body = selecao_->vehiclePrefab ? selecao_->vehiclePrefab->getComponent<Rigidbody>() : nullptr;
        if (!zone || !body) {
            Log::error("Freight visit: no job zone or no truck body");
            co_return;
        }
        Log::info("Freight visit: the truck goes into ", zone->name());
        // Placed 1.5 m above the zone's origin and turned to its heading, then stopped, so speed
        // from before the move does not carry the truck out again.
        body->teleport(zone->transform().position() + Vec3{0, 1.5f, 0}, zone->transform().rotation());
        body->setVelocity({});
    }

    struct PanelUp {
        FreightJobVisit* self;
        bool operator()() const {
            return self->profile_ && self->profile_->btnCreateProfile &&
                   self->profile_->btnCreateProfile->gameObject().activeInHierarchy();
        }
    };
    struct JobOn {
        FreightJobVisit* self;
        bool operator()() const { return self->fretes_ && self->fretes_->trabalhoAtivo && self->selecao_->vehiclePrefab; }
    };

    Ref<game::CreateProfile> profile_;
    Ref<game::HUDFretes> fretes_;
    Ref<game::SelecaoCarro> selecao_;
    // Both conditions keep a pointer to this component and read its references when called, so
    // they see objects that visit() finds after construction.
    PanelUp panelUp_{this};
    JobOn jobOn_{this};
};

}  // namespace

void buildFreightJobScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("FreightJobVisit")->addComponent<FreightJobVisit>();
}
