/*
 * Each builder makes the whole game scene and adds one object whose component plays a scripted
 * visit as a coroutine. The script finds its targets by path, waits for conditions on the game's
 * state and presses buttons through onPointerClick, so the game's own listeners do the work. When
 * something it needs isn't found, it logs an error and ends, and the game scene carries on without
 * it.
 */
#include "apps/game/testscenes/DealershipScene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "game/freight/GPS.h"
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
        // Has to be set before the wait: menuUp_ reads this field, and with an empty reference it
        // would stay false and the visit would never go on.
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
        // The empty list was turned away above, so the index can't be negative. The logged number
        // counts from one: with three cards, child 2 is pressed and 3 is logged.
        GameObject* last = cards->child(cards->childCount() - 1);
        Log::info("Dealership visit: pressing card ", cards->childCount());
        if (auto* b = last->getComponent<Button>()) b->onPointerClick({});
    }

    // Reads the component's fields at each call, so it sees the present state, and gives false
    // when the menu no longer exists. Testing the hierarchy means that a menu under a hidden
    // parent doesn't count as up.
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
    // The conditions point back to this component, so a copy of it would go on testing the fields
    // of the first one.
    MenuUp menuUp_{this};
    CatalogueOpen catalogueOpen_{this};
};

// Opens the import menu and presses the first map card; once the map is set up, closes the menus and looks at
// it from above (the game scene has no camera of its own yet).
class MapVisit : public Component {
public:
    void start() override { startSequence(visit()); }

private:
    Sequence visit() {
        menu_ = scene().find("CanvasMenu/MenuPrincipal");
        GameObject* gpsObject = scene().find("GPSMapasImportados");
        // A missing object and an object without a GPS both leave gps_ empty, so the single check
        // below covers the two cases.
        gps_ = gpsObject ? gpsObject->getComponent<game::GPS>() : nullptr;
        GameObject* open = scene().find("CanvasMenu/MenuPrincipal/BtnMods");
        if (!menu_ || !gps_ || !open) {
            Log::error("Map visit: the game scene has no map menu");
            co_return;
        }
        co_await until(menuUp_);
        co_await seconds(0.5);
        open->getComponent<Button>()->onPointerClick({});
        co_await nextFrame();
        GameObject* cards = scene().find("CanvasMenu/MenuImportar/Mapas/Lista");
        // The press goes to the card's "ImageMapa" child, not to the card. Null here stands for a
        // missing list, an empty list or a card without that child.
        GameObject* card = cards && cards->childCount() > 0 ? cards->child(0)->find("ImageMapa") : nullptr;
        if (!card) {
            Log::error("Map visit: no map card");
            co_return;
        }
        Log::info("Map visit: pressing the map card");
        card->getComponent<Button>()->onPointerClick({});
        co_await until(mapReady_);
        Log::info("Map visit: map set up with ", gps_->points.size(), " road nodes");
        if (GameObject* canvas = scene().find("CanvasMenu")) canvas->setActive(false);
        GameObject* spawn = scene().find("SpawnMapas");
        // Without a spawn object the view is centred on the world origin.
        const Vec3 centre = spawn ? spawn->transform().position() : Vec3{0, 0, 0};
        GameObject* cam = scene().createObject("Main Camera");
        cam->setTag("MainCamera");
        // Above the game's own menu camera, which looks at the dealership.
        cam->addComponent<Camera>()->depth = 1;
        // From the centre the camera goes 45 back on both axes and 40 up, and aims 15 past it.
        // That is a drop of 40 over about 85, so it looks down at roughly 25 degrees.
        cam->transform().setPosition(centre + Vec3{-45, 40, -45});
        cam->transform().lookAt(centre + Vec3{15, 0, 15});
        GameObject* sun = scene().createObject("Sun");
        sun->transform().setEulerAngles({50, 30, 0});
        sun->addComponent<Light>()->type = Light::Type::Directional;
    }

    struct MenuUp {
        MapVisit* self;
        bool operator()() const { return self->menu_ && self->menu_->activeInHierarchy(); }
    };
    // Road points in the GPS are the sign that the map is set up, so the wait lasts until there is
    // at least one.
    struct MapReady {
        MapVisit* self;
        bool operator()() const { return self->gps_ && !self->gps_->points.empty(); }
    };

    Ref<GameObject> menu_;
    Ref<game::GPS> gps_;
    MenuUp menuUp_{this};
    MapReady mapReady_{this};
};

}  // namespace

void buildMapVisitScene(Scene& scene) {
    // The game scene comes first, because the visit looks up its objects by path when it starts.
    game::buildGameScene(scene);
    scene.createObject("MapVisit")->addComponent<MapVisit>();
}

void buildDealershipScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("DealershipVisit")->addComponent<DealershipVisit>();
}
