#include "apps/game/testscenes/MinimapScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/vehicle/VehicleController.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/presentation/NewMapActivate.h"
#include "game/scene/GameScene.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Languages.h"
#include "game/trucks/SelecaoCarro.h"

using namespace engine;

namespace {

// Metres a second: slow enough to take the yard's corners on the route's nodes.
constexpr float kCruise = 7;

class MinimapDrive : public Component {
public:
    void update() override {
        Scene& s = scene();
        if (!profileAsked_ && game::menuOpen(s)) createProfile(s);
        if (!truck_) findTruck(s);
        if (truck_ && gps_) follow();
    }

private:
    void createProfile(Scene& s) {
        auto* profile = s.findObjectOfType<game::CreateProfile>(true);
        if (!profile || !profile->inputNameProfile || !profile->btnCreateProfile) return;
        profileAsked_ = true;
        // The language first, as a first player does: its menu lies over the profile form.
        if (auto* languages = s.findObjectOfType<game::Languages>(true); languages && languages->btnPortugues)
            languages->btnPortugues->onPointerClick({});
        profile->inputNameProfile->setText("Minimapa");
        profile->btnCreateProfile->onPointerClick({});
    }
    void findTruck(Scene& s) {
        auto* selecao = s.findObjectOfType<game::SelecaoCarro>(true);
        auto* map = s.findObjectOfType<game::NewMapActivate>(true);
        GameObject* points = s.find("Mapa1/PontosEntrega");
        // The first drive's truck is followed by map 1's GPS once it stands at the world spawn point; until then
        // the current truck is the one the dealership shows.
        if (!selecao || !selecao->vehiclePrefab || !map || !map->exemploGPS1 || !map->exemploGPS1->gps ||
            !map->exemploGPS1->gps->playerReal || !points || points->childCount() < 3)
            return;
        truck_ = selecao->vehiclePrefab->getComponent<VehicleController>();
        if (!truck_) return;
        game::ExemploGPS& holder = *map->exemploGPS1;
        holder.destino = points->child(2);
        holder.LoadGPS();
        gps_ = holder.gps.get();
        truck_->input().setAutoSetup(false);
        truck_->combustionEngine().start();
        truck_->transmission().setGear(truck_->transmission().neutralIndex() + 1);
    }
    // Towards the route's second node (the first is the one being passed), at a walking-pace cruise.
    void follow() {
        if (gps_->rota.empty()) return;
        Vec3 target = gps_->rota[std::min<size_t>(1, gps_->rota.size() - 1)]->posicao;
        Vec3 p = truck_->transform().position();
        Vec3 to = Vec3{target.x - p.x, 0, target.z - p.z}.normalized();
        Vec3 fwd = truck_->transform().forward();
        float side = fwd.x * to.z - fwd.z * to.x;  // positive: the target lies to the left
        truck_->input().setSteering(std::clamp(-side * 2.5f, -1.0f, 1.0f));
        truck_->input().setHandbrake(0);
        truck_->input().setBrake(0);
        truck_->input().setThrottle(truck_->speed() < kCruise ? 0.5f : 0.0f);
    }

    bool profileAsked_ = false;
    Ref<VehicleController> truck_;
    Ref<game::GPS> gps_;
};

}  // namespace

void buildMinimapScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("MinimapDrive")->addComponent<MinimapDrive>();
}
