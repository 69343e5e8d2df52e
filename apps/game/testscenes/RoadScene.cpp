/*
 * Builds the full game scene and adds a component that moves the first drive's truck to a fuel
 * station. update() waits for the driving HUD, places the truck and records when and in which
 * direction; fixedUpdate() then rolls it from those values and finally sets the tank. Until
 * placed_ is set, the physics step does nothing.
 */
#include "apps/game/testscenes/RoadScene.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/freight/FuelHud.h"
#include "game/freight/Gasolina.h"
#include "game/freight/FuelTrigger.h"
#include "game/presentation/HUDGame.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"

using namespace engine;

namespace {

constexpr float kShortOfStation = 40;  // metres
// The truck rolls in at this speed (m/s) for this long (s), stopping short of the pumps at the centre: the
// drive's own controls do not move it in the game yet.
constexpr float kRollSpeed = 8;
// 8 m/s for 3.6 s covers 28.8 m of the 40, so the truck's origin stops about 11.2 m before the
// station's. Change the three values together.
constexpr double kRollTime = 3.6;
constexpr float kLitresLeft = 20;

class PlaceBeforeStation : public Component {
public:
    void fixedUpdate() override {
        Rigidbody* rb = placed_ ? placed_->getComponent<Rigidbody>() : nullptr;
        if (!rb || engine().time().time - placedAt_ > kRollTime) {
            // reported_ makes the tank setting and the log line happen once, though this branch
            // runs on each later step.
            if (rb && !reported_) {
                reported_ = true;
                // Room in the tank for the pump to show; set once the truck's save has been applied.
                if (auto* tank = placed_->getComponent<game::Gasolina>()) tank->amount = kLitresLeft;
                const Vec3 p = rb->position();
                Log::info("Road scene: truck rolled to ", p.x, " ", p.y, " ", p.z, "; menus open: ",
                          scene().findObjectsOfType<game::FuelHud>().size());
            }
            return;
        }
        const Vec3 v = rb->velocity();
        const Vec3 ahead = direction_ * kRollSpeed;
        // Set again on each step so that friction does not slow the roll; the vertical speed is
        // kept so that the truck can still fall and settle.
        rb->setVelocity({ahead.x, v.y, ahead.z});
    }

    void update() override {
        auto* selecao = scene().findObjectOfType<game::SelecaoCarro>(true);
        auto* hud = scene().findObjectOfType<game::HUDGame>(true);
        GameObject* truck = selecao ? selecao->vehiclePrefab.get() : nullptr;
        // A truck that is already placed is skipped, or it would be put back on each frame.
        if (!truck || !hud || !hud->hudGeral || !hud->hudGeral->activeInHierarchy() || truck == placed_.get()) return;
        auto* station = scene().findObjectOfType<game::FuelTrigger>();
        // placed_ is still unset here, so the next frame tries again.
        if (!station) return;
        const Transform& at = station->transform();
        // For a station at {100, 0, 50} facing +Z this gives {100, 0.3, 10}. The small lift keeps
        // the wheels from starting in the ground.
        const Vec3 start = at.position() - at.forward() * kShortOfStation + Vec3{0, 0.3f, 0};
        if (auto* rb = truck->getComponent<Rigidbody>()) {
            rb->setVelocity({});
            rb->setAngularVelocity({});
            rb->teleport(start, at.rotation());
        } else {
            truck->transform().setPositionAndRotation(start, at.rotation());
        }
        Log::info("Road scene: truck placed before ", station->gameObject().name(), " at ", at.position().x, " ",
                  at.position().y, " ", at.position().z);
        placed_ = truck;
        placedAt_ = engine().time().time;
        direction_ = at.forward();
    }

private:
    Ref<GameObject> placed_;
    double placedAt_ = 0;
    Vec3 direction_;
    bool reported_ = false;
};

}  // namespace

void buildRoadScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("PlaceBeforeStation")->addComponent<PlaceBeforeStation>();
}
