// The workshop on a truck of the vehicle layer: the simulated wheels drive on the track the slider set, and a
// rim on a visual wheel turns with it.
#include <gtest/gtest.h>

#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelController.h"
#include "game/workshop/AcessoriosOficina.h"
#include "tests/game/trucks/RiggingFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Shared start for both tests: a workshop with one front rim template, and a rigged truck that has
// already stood for a second of simulated time.
struct Oficina {
    rigging_test::Dealership d;
    game::AcessoriosOficina* o = nullptr;
    GameObject* rim = nullptr;
    GameObject* truck = nullptr;
    engine::VehicleController* vc = nullptr;

    Oficina() {
        engine::Log::setConsoleEnabled(false);
        rim = testing_support::buildHierarchy(d.w.scene(), "AroTeste", {{"Disco", true, {"Cromo"}, {0.5f, 1.1f, 1.1f}}},
                                              {0, -100, 0})
                  .root;
        GameObject* host = d.w.scene().createObject("Oficina");
        o = host->addComponent<game::AcessoriosOficina>();
        o->rodaFrente.emplace_back(rim);
        o->selecao = d.selecao;
        truck = d.rig("Caminhao", rigging_test::fullTruck());
        vc = truck->getComponent<engine::VehicleController>();
        // Gives the wheels time to settle on the ground. The track test asserts isGrounded() and
        // reads contact points, which mean little before that.
        d.w.runFor(1);
    }
    // Builds the object name from the wheel name, so "FL" looks up "FL_WheelController". Returns
    // null when the object or its component is absent.
    engine::WheelController* wheel(const char* name) {
        GameObject* g = truck->find(std::string(name) + "_WheelController");
        return g ? g->getComponent<engine::WheelController>() : nullptr;
    }
};

TEST(AcessoriosOficina, TrackSetOnAVehicleIsDrivenOnAtTheNextFixedStep) {
    Oficina f;
    ASSERT_NE(f.vc, nullptr);
    ASSERT_NE(f.wheel("FL"), nullptr);
    ASSERT_TRUE(f.wheel("FL")->isGrounded());
    // The value is the distance from the truck's centre line to one wheel, so 1.3 puts the left
    // wheel at x -1.3 and the right one at 1.3.
    f.o->AjustarPosicaoRoda(1.3f);
    f.d.w.runFrames(2);
    const engine::Transform& root = f.truck->transform();
    // Contact points are taken into the truck's own space, so where it stands and which way it
    // faces do not affect x.
    EXPECT_NEAR(root.inverseTransformPoint(f.wheel("FL")->contactPoint()).x, -1.3f, 0.02f);
    EXPECT_NEAR(root.inverseTransformPoint(f.wheel("FR")->contactPoint()).x, 1.3f, 0.02f);
    EXPECT_NEAR(root.inverseTransformPoint(f.wheel("RL")->contactPoint()).x, -1.1f, 0.05f) << "the rear stays";
}

TEST(AcessoriosOficina, RimOnTheFrontLeftWheelSpinsAndSteersWithIt) {
    Oficina f;
    f.o->ativarRoda("AroTeste");
    f.d.w.runFrames(1);
    GameObject* fl = f.truck->find("FL");
    // With exactly one child under the wheel, child(0) below can only be the rim.
    ASSERT_EQ(fl->childCount(), 1u);
    GameObject* aro = fl->child(0);
    const engine::Quat antes = aro->transform().rotation();
    f.vc->combustionEngine().start();
    // Waits half a second beyond the starter's own duration, so the engine has had time to catch
    // before a gear is engaged.
    f.d.w.runFor(f.vc->combustionEngine().starterDuration() + 0.5);
    f.vc->transmission().setGear(f.vc->transmission().neutralIndex() + 1);
    f.vc->input().setThrottle(1);
    f.vc->input().setSteering(1);
    f.d.w.runFor(2);
    ASSERT_GT(f.vc->speed(), 1) << "driven";
    const engine::Transform& root = f.truck->transform();
    // The rim's right axis is its axle. Unsteered it lies along the truck's x with z near 0;
    // turned by an angle, z becomes that angle's sine, so 0.05 asks for about 3 degrees.
    const Vec3 eixo = root.inverseTransformDirection(aro->transform().right());
    EXPECT_GT(std::abs(eixo.z), 0.05f) << "steered: the rim's axle turned about the truck's up axis";
    const Vec3 cima = root.inverseTransformDirection(aro->transform().up());
    EXPECT_LT(cima.y, 0.999f) << "spun about its axle";
    // The absolute dot product of two unit quaternions is 1 for equal orientations, whichever sign
    // each has. A gap of 1e-4 corresponds to a turn of about 1.6 degrees.
    EXPECT_GT(1 - std::abs(antes.x * aro->transform().rotation().x + antes.y * aro->transform().rotation().y +
                           antes.z * aro->transform().rotation().z + antes.w * aro->transform().rotation().w),
              1e-4f);
    // The rim stays centred on its wheel as the wheel moves.
    EXPECT_LT(engine::distance(aro->transform().position(), fl->transform().position()), 1e-4f);
}

}  // namespace
