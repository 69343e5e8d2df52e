/*
 * Builds the game scene and plays a scripted visit to the dealership in it. The build adds a
 * single component, whose start runs one sequence: look up the menu, its button, the display spot
 * and the mod system, dress the spot, wait for the menu, press the button, wait for the catalogue,
 * then press the truck cards in turn. Both waits poll tests kept as members, which read references
 * that the sequence stores first, so those references must be set before either wait begins.
 */
#include "apps/game/testscenes/ShowroomScene.h"

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "game/mods/ModSystem.h"
#include "game/scene/GameScene.h"

using namespace engine;

namespace {

constexpr int kCards = 3;
constexpr float kSecondsPerTruck = 5;

std::shared_ptr<Mesh> slab(float size, float thickness) {
    auto mesh = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    // The bits of i choose the corner: 1 for +X, 2 for the top at y = 0, 4 for +Z. Corner 6 of a
    // slab 40 wide is therefore {-20, 0, 20}, and the top face is made of the corners with bit 2
    // set: 2, 3, 6 and 7.
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 1 ? h : -h, i & 2 ? 0.0f : -thickness, i & 4 ? h : -h});
    // Only the top face, from both sides.
    mesh->indices = {2, 6, 3, 3, 6, 7, 2, 3, 6, 3, 7, 6};
    mesh->normals.assign(8, Vec3::up());
    return mesh;
}

// A grey floor whose top is the display spot, a camera looking at the spot from ahead and to the left.
void dressSpot(Scene& scene, GameObject& spot) {
    const Vec3 at = spot.transform().position();
    GameObject* floor = scene.createObject("ChaoVitrine");
    floor->transform().setPosition(at);
    floor->addComponent<MeshFilter>(slab(40, 0.2f));
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard), "Chao");
    material->color = Color(0.45f, 0.46f, 0.48f, 1);
    floor->addComponent<MeshRenderer>()->setSharedMaterial(material);
    auto* box = floor->addComponent<BoxCollider>();
    // Centred 0.1 below the object and 0.2 high, the box spans -0.2 to 0, so its top meets the
    // drawn face of the slab.
    box->setSize({40, 0.2f, 40});
    box->setCenter({0, -0.1f, 0});
    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition(at + Vec3{-9, 4.5f, 11});
    cam->transform().lookAt(at + Vec3{0, 1.4f, 0});
    lightTestScene(scene, Color(0.55f, 0.68f, 0.85f, 1), 0.45f);
}

class ShowroomVisit : public Component {
public:
    void start() override { startSequence(visit()); }

private:
    Sequence visit() {
        menu_ = scene().find("CanvasMenu/MenuPrincipal");
        GameObject* button = scene().find("CanvasMenu/MenuPrincipal/BtnConcessionaria");
        GameObject* spot = scene().find("VitrineConcessionaria");
        mod_ = scene().findObjectOfType<game::ModSystem>(true);
        // Tested before anything is added, so a scene lacking one of the four is left undressed.
        if (!menu_ || !button || !spot || !mod_) {
            Log::error("Showroom visit: the game scene has no dealership");
            co_return;
        }
        dressSpot(scene(), *spot);
        co_await until(menuUp_);
        co_await seconds(0.5);
        button->getComponent<Button>()->onPointerClick({});
        co_await until(catalogueOpen_);
        co_await nextFrame();
        GameObject* cards = scene().find("CanvasMenu/MenuConcessionaria/Menu1/Cards");
        // Fewer than three cards end the loop early. A card without a Button is not pressed but
        // still takes its five seconds.
        for (int i = 0; i < kCards && cards && size_t(i) < cards->childCount(); ++i) {
            Log::info("Showroom visit: pressing card ", i + 1);
            if (auto* b = cards->child(size_t(i))->getComponent<Button>()) b->onPointerClick({});
            co_await seconds(kSecondsPerTruck);
        }
    }

    struct MenuUp {
        ShowroomVisit* self;
        bool operator()() const { return self->menu_ && self->menu_->activeInHierarchy(); }
    };
    struct CatalogueOpen {
        ShowroomVisit* self;
        bool operator()() const { return self->mod_ && self->mod_->modsCarregados; }
    };

    Ref<GameObject> menu_;
    Ref<game::ModSystem> mod_;
    MenuUp menuUp_{this};
    CatalogueOpen catalogueOpen_{this};
};

}  // namespace

void buildShowroomScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("ShowroomVisit")->addComponent<ShowroomVisit>();
}
