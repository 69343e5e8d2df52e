#include "apps/game/testscenes/DealershipScene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "game/mods/ModSystem.h"
#include "game/scene/GameScene.h"

using namespace engine;

namespace {

class DealershipVisit : public Component {
public:
    void start() override { startSequence(visit()); }

private:
    Sequence visit() {
        GameObject* menu = scene().find("CanvasMenu/MenuPrincipal");
        GameObject* button = scene().find("CanvasMenu/MenuPrincipal/BtnConcessionaria");
        mod_ = scene().findObjectOfType<game::ModSystem>(true);
        if (!menu || !button || !mod_) {
            Log::error("Dealership visit: the game scene has no dealership button");
            co_return;
        }
        menu_ = menu;
        co_await until(menuUp_);
        co_await seconds(0.5);
        Log::info("Dealership visit: pressing the dealership button");
        button->getComponent<Button>()->onPointerClick({});
        co_await until(catalogueOpen_);
        co_await nextFrame();
        GameObject* cards = scene().find("CanvasMenu/MenuConcessionaria/Menu1/Cards");
        if (!cards || cards->childCount() == 0) {
            Log::error("Dealership visit: no truck card");
            co_return;
        }
        GameObject* last = cards->child(cards->childCount() - 1);
        Log::info("Dealership visit: pressing card ", cards->childCount());
        if (auto* b = last->getComponent<Button>()) b->onPointerClick({});
    }

    struct MenuUp {
        DealershipVisit* self;
        bool operator()() const { return self->menu_ && self->menu_->activeInHierarchy(); }
    };
    struct CatalogueOpen {
        DealershipVisit* self;
        bool operator()() const { return self->mod_ && self->mod_->modsCarregados; }
    };

    Ref<GameObject> menu_;
    Ref<game::ModSystem> mod_;
    MenuUp menuUp_{this};
    CatalogueOpen catalogueOpen_{this};
};

}  // namespace

void buildDealershipScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("DealershipVisit")->addComponent<DealershipVisit>();
}
