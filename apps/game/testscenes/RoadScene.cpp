#include "apps/game/testscenes/RoadScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/freight/FuelTrigger.h"
#include "game/presentation/HUDGame.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"

using namespace engine;

namespace {

constexpr float kShortOfStation = 40;  // metres

class PlaceBeforeStation : public Component {
public:
    void update() override {
        auto* selecao = scene().findObjectOfType<game::SelecaoCarro>(true);
        auto* hud = scene().findObjectOfType<game::HUDGame>(true);
        GameObject* truck = selecao ? selecao->vehiclePrefab.get() : nullptr;
        if (!truck || !hud || !hud->hudGeral || !hud->hudGeral->activeInHierarchy() || truck == placed_.get()) return;
        auto* station = scene().findObjectOfType<game::FuelTrigger>();
        if (!station) return;
        const Transform& at = station->transform();
        const Vec3 start = at.position() - at.forward() * kShortOfStation + Vec3{0, 0.3f, 0};
        if (auto* rb = truck->getComponent<Rigidbody>()) {
            rb->setVelocity({});
            rb->setAngularVelocity({});
            rb->teleport(start, at.rotation());
        } else {
            truck->transform().setPositionAndRotation(start, at.rotation());
        }
        Log::info("Road scene: truck placed before ", station->gameObject().name());
        placed_ = truck;
    }

private:
    Ref<GameObject> placed_;
};

}  // namespace

void buildRoadScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("PlaceBeforeStation")->addComponent<PlaceBeforeStation>();
}
