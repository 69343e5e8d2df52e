// The spawn-point chooser and the workshop settings holder.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/Data.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SaveConfigurations.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SpawnSelect.h"
#include "game/workshop/HUDOficina.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Exercises two menu components: the spawn chooser, which moves the truck's or the driver's point
// to a picked spot, and the workshop settings holder, which ties two sliders to a truck's mass and
// sway. Slider changes reach the truck through listeners that openMenu adds, while the truck's
// values come back to the sliders each frame. A test therefore opens the menu before moving a
// slider and runs a frame before reading one back. Spawns and Workshop wire up the references that
// the scene would otherwise supply.
struct Spawns {
    TestWorld w;
    game::SelecaoCarro* selecao = w.scene().createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
    game::SpawnSelect* chooser = w.scene().createObject("MenuSelecaoSpawn")->addComponent<game::SpawnSelect>();
    GameObject* truckPoint = w.scene().createObject("SpawnVehicleScene");
    GameObject* driverPoint = w.scene().createObject("SpawnPlayerPos");
    Spawns() {
        selecao->spawnVehicleScene = truckPoint;
        selecao->spawnPlayerPos = driverPoint;
        chooser->spawn = selecao;
    }
    GameObject* spot(Vec3 at, float yaw) {
        GameObject* o = w.scene().createObject("Spot");
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, yaw, 0});
        return o;
    }
};

}  // namespace

TEST(SpawnSelect, EachPickMovesItsOwnPointAndSetsTheChoice) {
    const struct {
        bool truck, driver;
    } rows[] = {{true, false}, {false, true}, {true, true}};
    // The rows pick the truck's spot, the driver's spot, or both. A point that was not picked must
    // still be at the origin, which shows that neither pick moves the other's point.
    for (const auto& r : rows) {
        Spawns s;
        EXPECT_FALSE(s.chooser->selecionado);
        GameObject* a = s.spot({100, 0, 5}, 90);
        GameObject* b = s.spot({104, 0, 9}, 180);
        if (r.truck) s.chooser->selectSpawn(a);
        if (r.driver) s.chooser->spawnPlayer(b);
        EXPECT_TRUE(s.chooser->selecionado);
        EXPECT_EQ(s.truckPoint->transform().position(), r.truck ? Vec3(100, 0, 5) : Vec3()) << r.truck << r.driver;
        EXPECT_EQ(s.driverPoint->transform().position(), r.driver ? Vec3(104, 0, 9) : Vec3()) << r.truck << r.driver;
        if (r.truck) {
            // The heading is compared with a tolerance, since an angle read back from a rotation
            // may be slightly rounded; the position is expected exactly.
            EXPECT_NEAR(s.truckPoint->transform().eulerAngles().y, 90, 0.01f);
        }
        if (r.driver) {
            EXPECT_NEAR(s.driverPoint->transform().eulerAngles().y, 180, 0.01f);
        }
    }
}

TEST(SpawnSelect, TheLastPickStays) {
    Spawns s;
    s.chooser->selectSpawn(s.spot({1, 0, 1}, 0));
    // Nothing locks the choice after the first pick: the point goes from (1, 0, 1) to (7, 0, 3).
    s.chooser->selectSpawn(s.spot({7, 0, 3}, 0));
    EXPECT_EQ(s.truckPoint->transform().position(), Vec3(7, 0, 3));
}

namespace {

// Members are initialised in the order they are declared, so w comes first and the truck precedes
// its components. The slider helper uses nothing but w, which makes it usable in an initialiser.
// No truck is current yet; each test decides whether there is one.
struct Workshop {
    TestWorld w;
    game::SelecaoCarro* selecao = w.scene().createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
    GameObject* truck = w.scene().createObject("Caminhao");
    game::Data* data = truck->addComponent<game::Data>();
    game::RigidbodyConfig* mass = truck->addComponent<game::RigidbodyConfig>();
    game::BalancoCaminhao* sway = truck->addComponent<game::BalancoCaminhao>();
    game::HUDOficina* hud = w.scene().createObject("HUDOficina")->addComponent<game::HUDOficina>();
    game::SaveConfigurations* holder = w.scene().createObject("Configuracoes")->addComponent<game::SaveConfigurations>();
    engine::Slider* slideMass = slider(2000, 10000);
    engine::Slider* slideBalanco = slider(14000, 140000);
    Workshop() {
        data->rigmass = mass;
        data->balancoC = sway;
        hud->slideMass = slideMass;
        hud->slideBalanco = slideBalanco;
        holder->hudOf = hud;
        holder->caminhao = selecao;
    }
    engine::Slider* slider(float lo, float hi) {
        auto* s = w.scene().createObject("Slider")->addComponent<engine::Slider>();
        // With its limits set, an untouched slider reads the lower one, 2000 for the mass; the
        // test without a truck relies on that.
        s->setMinValue(lo);
        s->setMaxValue(hi);
        return s;
    }
};

}  // namespace

TEST(SaveConfigurations, ServesTheCurrentTruckWhenTheSceneSetsNoData) {
    Workshop k;
    // The holder's own d stays unset, so the data has to be found through the dealership's current
    // truck.
    k.selecao->vehiclePrefab = k.truck;
    k.holder->openMenu();
    // Both values lie inside their slider's range, 8000 within 2000 to 10000 and 50000 within
    // 14000 to 140000, so they arrive unclamped.
    k.slideMass->setValue(8000);
    k.slideBalanco->setValue(50000);
    EXPECT_FLOAT_EQ(k.mass->rigValue, 8000);
    EXPECT_FLOAT_EQ(k.sway->balanco, 50000);
    // Changed on the truck, not through the sliders, so the next frame has to carry the new values
    // the other way.
    k.mass->rigValue = 3000;
    k.sway->balanco = 20000;
    k.w.runFrames(1);
    EXPECT_FLOAT_EQ(k.slideMass->value(), 3000) << "shown every frame";
    EXPECT_FLOAT_EQ(k.slideBalanco->value(), 20000);
    EXPECT_FLOAT_EQ(k.mass->rigValue, 3000) << "showing does not call the handler back";
}

TEST(SaveConfigurations, WithNoTruckDoesNothing) {
    Workshop k;
    // Neither d nor a current truck is set. Opening and closing must cope with that and add no
    // listener that would later act on missing data.
    k.holder->openMenu();
    k.holder->exitOptions();
    k.w.runFrames(1);
    EXPECT_EQ(k.slideMass->onValueChanged.runtimeListenerCount(), 0);
    EXPECT_EQ(k.slideBalanco->onValueChanged.runtimeListenerCount(), 0);
    EXPECT_FLOAT_EQ(k.slideMass->value(), 2000);
}

TEST(SaveConfigurations, EachOpenAddsAnotherBinding) {
    Workshop k;
    // Set directly, so the holder works on this data without a current truck.
    k.holder->d = k.data;
    k.holder->openMenu();
    k.holder->openMenu();
    // Opening does not replace the listener of an earlier opening, so two calls leave two on each
    // slider.
    EXPECT_EQ(k.slideMass->onValueChanged.runtimeListenerCount(), 2);
    EXPECT_EQ(k.slideBalanco->onValueChanged.runtimeListenerCount(), 2);
}
