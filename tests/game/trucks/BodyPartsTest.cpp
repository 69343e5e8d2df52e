// The moving body parts: doors, windows, headlight flares, the roof light bar, the exhaust and cab shakes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/vehicle/VehicleController.h"
#include "game/trucks/BarraLimpa.h"
#include "game/trucks/ControleVidro.h"
#include "game/trucks/Escapamento.h"
#include "game/trucks/FaroisLensFlare.h"
#include "game/trucks/SistemaCabine.h"
#include "game/trucks/sistemaPortas.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them, so the
// arccosine is doubled and turned into degrees. A 70 degree turn against the identity gives a dot
// of cos 35 = 0.819, an arccosine of 0.611 rad and so 70 degrees back.
float angleBetween(Quat a, Quat b) {
    // A quaternion and its negation are the same rotation; without the absolute value such a pair
    // would read as 360 degrees apart.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can put the dot just above 1 for equal rotations, where acos gives NaN and
    // comparisons on the result would fail, so it is capped first.
    return 2.0f * std::acos(std::fmin(1.0f, d)) * 57.29578f;
}

}  // namespace

TEST(sistemaPortas, OpensAbout63PercentInOneSecondAt60FpsAndNeverPastTheOpenPose) {
    TestWorld w(1.0f / 60.0f);
    auto* door = w.scene().createObject("PortaEsquerdaFrente")->addComponent<game::sistemaPortas>();
    door->rotacAberto = {0, -70, 0};
    const Quat open = Quat::euler(door->rotacAberto);
    door->abrirPorta();
    EXPECT_TRUE(door->aberto);
    float previousLeft = 70;
    for (int i = 0; i < 60; ++i) {
        w.runFrames(1);
        const float left = angleBetween(door->transform().localRotation(), open);
        // The distance left may not grow from one frame to the next; the slack of a thousandth of
        // a degree absorbs rounding in angleBetween.
        EXPECT_LE(left, previousLeft + 1e-3f) << "frame " << i;
        previousLeft = left;
    }
    const float covered = 1 - previousLeft / 70;
    // 0.63 is 1 - 1/e, the share an exponential approach covers in one time constant. With the
    // tolerance, between 23.8 and 28 of the 70 degrees must remain after one second.
    EXPECT_NEAR(covered, 0.63f, 0.03f);
    w.runFor(20);
    EXPECT_LT(angleBetween(door->transform().localRotation(), open), 0.1f);
    // The angle to the open pose has no sign and cannot tell short of it from past it, so the
    // swing is measured from the closed pose as well.
    EXPECT_LE(angleBetween(door->transform().localRotation(), Quat()), 70.01f) << "never swings past the open pose";
}

TEST(sistemaPortas, ToggledBackMidwayReturnsTowardsClosedFromWhereItIs) {
    TestWorld w(1.0f / 60.0f);
    auto* door = w.scene().createObject("PortaDireitaFrente")->addComponent<game::sistemaPortas>();
    door->rotacAberto = {0, 70, 0};
    door->abrirPorta();
    w.runFrames(20);
    const float midway = angleBetween(door->transform().localRotation(), Quat());
    // Both bounds are fatal: unless the door is clearly between its two poses, the reversal below
    // would prove nothing.
    ASSERT_GT(midway, 5);
    ASSERT_LT(midway, 65);
    door->abrirPorta();
    EXPECT_FALSE(door->aberto);
    w.runFrames(1);
    // A single frame after the second call the door must already be nearer to closed than it was,
    // which rules out finishing the opening swing or jumping to the open pose first.
    EXPECT_LT(angleBetween(door->transform().localRotation(), Quat()), midway);
    w.runFor(20);
    EXPECT_LT(angleBetween(door->transform().localRotation(), Quat()), 0.1f);
}

TEST(ControleVidro, SliderValuesAreHeldToClosedAndFullyOpen) {
    TestWorld w;
    GameObject* left = w.scene().createObject("JanelaEsquerda");
    GameObject* right = w.scene().createObject("JanelaDireita");
    left->transform().setLocalPosition({-1, 1.5f, 2});
    right->transform().setLocalPosition({1, 1.2f, 2});
    auto* vidro = w.scene().createObject("Cabine")->addComponent<game::ControleVidro>();
    vidro->janelaEsquerdaFrente = left;
    vidro->janelaDireitaFrente = right;
    // The panes have to be assigned and placed before this call, which takes their present heights
    // as closed and derives the open ones 0.6 lower: 1.5 becomes 0.9 and 1.2 becomes 0.6.
    vidro->ajustarPosJanela();
    EXPECT_FLOAT_EQ(vidro->alturaAbertaEsquerda, 0.9f);
    EXPECT_FLOAT_EQ(vidro->alturaAbertaDireita, 0.6f);
    // Between the ends the height is linear: 0.5 lowers the left pane by half of 0.6, from 1.5 to
    // 1.2. The values -0.5 and 3 give the same heights as 0 and 1.
    const struct {
        float value, leftY, rightY;
    } rows[] = {{-0.5f, 1.5f, 1.2f}, {0, 1.5f, 1.2f}, {0.5f, 1.2f, 0.9f}, {1, 0.9f, 0.6f}, {3, 0.9f, 0.6f}};
    for (const auto& r : rows) {
        vidro->AjustarJanelaEsquerda(r.value);
        vidro->AjustarJanelaDireita(r.value);
        EXPECT_NEAR(left->transform().localPosition().y, r.leftY, 1e-5f) << r.value;
        EXPECT_NEAR(right->transform().localPosition().y, r.rightY, 1e-5f) << r.value;
        EXPECT_FLOAT_EQ(left->transform().localPosition().x, -1) << "other coordinates unchanged";
        EXPECT_FLOAT_EQ(left->transform().localPosition().z, 2);
    }
}

TEST(ControleVidro, AHandlerWithoutItsPaneDoesNothing) {
    TestWorld w;
    GameObject* left = w.scene().createObject("JanelaEsquerda");
    left->transform().setLocalPosition({0, 1, 0});
    auto* vidro = w.scene().createObject("Cabine")->addComponent<game::ControleVidro>();
    vidro->janelaEsquerdaFrente = left;
    vidro->ajustarPosJanela();
    // The handler without a pane is called first, so a failure in it would also keep the left pane
    // from reaching its open height of 1 - 0.6 = 0.4.
    vidro->AjustarJanelaDireita(1);
    vidro->AjustarJanelaEsquerda(1);
    // With no pane to measure, the closed height on that side keeps its initial zero.
    EXPECT_FLOAT_EQ(vidro->alturaFechadaDireita, 0);
    EXPECT_NEAR(left->transform().localPosition().y, 0.4f, 1e-5f);
}

TEST(FaroisLensFlare, TheLastLightDecidesEveryFlare) {
    TestWorld w;
    auto* flares = w.scene().createObject("Caminhao")->addComponent<game::FaroisLensFlare>();
    auto* a = w.scene().createObject("FarolEsquerdo")->addComponent<engine::Light>();
    auto* b = w.scene().createObject("FarolDireito")->addComponent<engine::Light>();
    GameObject* fa = w.scene().createObject("FlareA");
    GameObject* fb = w.scene().createObject("FlareB");
    flares->lightFarol = {a, b};
    flares->faroisFrontais = {fa, fb};
    // Mixed rows show the rule: with the first light on and the second off both flares are hidden,
    // and the reverse shows both. A flare is not paired with the light at its own index.
    const struct {
        bool first, second, shown;
    } rows[] = {{true, false, false}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const auto& r : rows) {
        a->setEnabled(r.first);
        b->setEnabled(r.second);
        // The flares are brought up to date as a frame runs, so the lights must be switched before
        // it and the flares read after it.
        w.runFrames(1);
        EXPECT_EQ(fa->activeSelf(), r.shown) << r.first << r.second;
        EXPECT_EQ(fb->activeSelf(), r.shown) << r.first << r.second;
    }
}

namespace {

// A light bar with its four lamps and flares wired in the order that lit() reports. The world is
// declared first because members are initialised in declaration order and the bar is created in
// its scene.
struct LightBar {
    TestWorld w{0.05f};
    game::BarraLimpa* bar = w.scene().createObject("BarraLimpa")->addComponent<game::BarraLimpa>();
    engine::Light* lamps[4];
    GameObject* flares[4];
    LightBar() {
        const char* names[] = {"EsquerdaCima", "DireitaCima", "EsquerdaBaixo", "DireitaBaixo"};
        for (int i = 0; i < 4; ++i) {
            lamps[i] = w.scene().createObject(names[i])->addComponent<engine::Light>();
            // Lamps start off and flares hidden, so the two already agree before the bar has
            // switched anything.
            lamps[i]->setEnabled(false);
            flares[i] = w.scene().createObject(std::string("Lens") + names[i]);
            flares[i]->setActive(false);
        }
        bar->esquerdaCima = lamps[0], bar->direitaCima = lamps[1];
        bar->esquerdaBaixo = lamps[2], bar->direitaBaixo = lamps[3];
        bar->lensEsquerdaCima = flares[0], bar->lensDireitaCima = flares[1];
        bar->lensEsquerdaBaixo = flares[2], bar->lensDireitaBaixo = flares[3];
    }
    // Upper-left, upper-right, lower-left, lower-right lit, as "1010".
    std::string lit() const {
        // Reading the lamps also checks that each flare matches its lamp, so each call to lit() is
        // a test in itself. EXPECT is used because a fatal ASSERT cannot return from a function
        // with a result.
        std::string s;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lamps[i]->enabled(), flares[i]->activeSelf()) << "flare follows lamp " << i;
            s += lamps[i]->enabled() ? '1' : '0';
        }
        return s;
    }
};

}  // namespace

TEST(BarraLimpa, FlashesThroughItsFourPhasesAtAFixedStep) {
    LightBar b;
    b.bar->AtivarBarra();
    EXPECT_TRUE(b.bar->ativo);
    // Sampled in the middle of each phase: 1 s, 1 s, 1 s, then 0.5 s dark, then over again.
    const struct {
        // One cycle lasts 3.5 s, so 4.0 falls 0.5 s into the second cycle and 5.0 falls 1.5 s into
        // it, repeating the first two rows.
        double at;
        const char* lit;
    } rows[] = {{0.5, "1001"}, {1.5, "0110"}, {2.5, "0011"}, {3.25, "0000"}, {4.0, "1001"}, {5.0, "0110"}};
    double now = 0;
    for (const auto& r : rows) {
        // runFor takes a duration, not a moment, so the time already run is subtracted: from 2.5
        // to 3.25 it runs 0.75 s.
        b.w.runFor(r.at - now);
        now = r.at;
        EXPECT_EQ(b.lit(), r.lit) << r.at;
    }
}

TEST(BarraLimpa, SwitchedOffMidPhaseKeepsItsLampsAndStartsOverWhenOn) {
    LightBar b;
    b.bar->AtivarBarra();
    b.w.runFor(1.5);
    ASSERT_EQ(b.lit(), "0110");
    // The same method switches the bar off when it is on; ativo tells which way it went.
    b.bar->AtivarBarra();
    EXPECT_FALSE(b.bar->ativo);
    b.w.runFor(5);
    EXPECT_EQ(b.lit(), "0110") << "lamps lit at the switch-off stay lit";
    b.bar->AtivarBarra();
    // No frame has run since the call, so the first step happens inside AtivarBarra itself. It
    // adds 1001 to the 0110 left lit and turns nothing off, which gives 1111.
    EXPECT_EQ(b.lit(), "1111") << "step 1 lights its pair over the ones left lit";
    b.w.runFor(1.5);
    // The second phase at 1.5 s after the restart shows that the cycle began again from its start,
    // and by now the leftover lamps have been cleared.
    EXPECT_EQ(b.lit(), "0110");
    b.w.runFor(1.0);
    EXPECT_EQ(b.lit(), "0011");
}

TEST(Escapamento, AmplitudeAndRpmFactorFollowSpeedAndRpm) {
    // The component belongs to no object here, so both calculations must manage with its own
    // values and the argument.
    game::Escapamento e;
    const struct {
        // Amplitude falls in a straight line from 0.3 at rest to 0.05 at speed 30 and stays there:
        // at 15 it is 0.3 - 0.25 / 2 = 0.175.
        float speed, amplitude;
    } speeds[] = {{0, 0.3f}, {15, 0.175f}, {30, 0.05f}, {60, 0.05f}};
    for (const auto& r : speeds) EXPECT_NEAR(e.amplitude(r.speed), r.amplitude, 1e-6f) << r.speed;
    const struct {
        // The factor is rpm / 6000 held at 1, so 3000 gives 0.5 and 9000 gives no more than 6000.
        float rpm, r;
    } rpms[] = {{0, 0}, {3000, 0.5f}, {6000, 1}, {9000, 1}};
    for (const auto& r : rpms) EXPECT_NEAR(game::Escapamento::rpmFactor(r.rpm), r.r, 1e-6f) << r.rpm;
}

namespace {

// A truck with its exhaust pipe as a child object, so the component has a vehicle to find above
// it. The body is kinematic, which keeps gravity from moving the truck during a test.
struct ExhaustTruck {
    TestWorld w;
    GameObject* truck = w.scene().createObject("Caminhao");
    engine::VehicleController* vc;
    GameObject* pipe;
    game::Escapamento* e;
    ExhaustTruck() {
        truck->addComponent<engine::Rigidbody>()->setKinematic(true);
        vc = truck->addComponent<engine::VehicleController>();
        pipe = w.scene().createObject("Escapamento", truck);
        pipe->transform().setLocalEulerAngles({0, 0, 10});
        e = pipe->addComponent<game::Escapamento>();
        e->escapamento = pipe;
    }
};

}  // namespace

TEST(Escapamento, FindsItsVehicleAboveAndShakesOnlyWithTheEngineRunning) {
    ExhaustTruck t;
    engine::VehicleController::ScriptedState off;
    t.vc->setScripted(off);
    t.w.runFrames(1);
    EXPECT_EQ(t.e->vehicle.get(), t.vc);
    // The rest pose is read after the first frame, once the component has found its vehicle, and
    // both halves of the test measure against it.
    const Quat rest = t.pipe->transform().localRotation();
    t.w.runFor(2);
    EXPECT_LT(angleBetween(t.pipe->transform().localRotation(), rest), 1e-4f) << "left alone with the engine off";
    engine::VehicleController::ScriptedState on;
    on.engineRunning = true;
    on.rpm = 6000;
    t.vc->setScripted(on);
    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        t.w.runFrames(1);
        largest = std::fmax(largest, angleBetween(t.pipe->transform().localRotation(), rest));
    }
    EXPECT_GT(largest, 0.01f) << "shakes while running";
    // Three axes at 0.3 degrees each combine to about 0.3 x 1.732 = 0.52, so the limit of 0.54
    // leaves a little room for rounding.
    EXPECT_LE(largest, 0.3f * 1.8f) << "within the standstill amplitude on each axis";
}

TEST(SistemaCabine, StaysWithinHalfTheIntensityPerAxis) {
    TestWorld w;
    GameObject* cab = w.scene().createObject("Cabine");
    cab->transform().setLocalPosition({0, 2, 1});
    auto* shake = cab->addComponent<game::SistemaCabine>();
    shake->intensidade = 0.2f;
    // The first frame records the resting position; the offsets below are taken from that same
    // point.
    w.runFrames(1);
    EXPECT_EQ(shake->posicaoInicial, Vec3(0, 2, 1));
    float moved = 0;
    for (int i = 0; i < 300; ++i) {
        w.runFrames(1);
        // The offset is taken from the fixed resting point, not from the previous frame, so a
        // shake that drifted would leave the band within the 300 frames. An intensity of 0.2
        // allows 0.1 to either side.
        const Vec3 d = cab->transform().localPosition() - Vec3(0, 2, 1);
        EXPECT_LE(std::fabs(d.x), 0.1f + 1e-6f);
        EXPECT_LE(std::fabs(d.y), 0.1f + 1e-6f);
        EXPECT_LE(std::fabs(d.z), 0.1f + 1e-6f);
        moved = std::fmax(moved, d.length());
    }
    // The upper bounds alone would also pass for a cab that stood still.
    EXPECT_GT(moved, 0.001f);
    shake->motorLigado = false;
    w.runFrames(1);
    // The comparison is exact: with the engine off, one frame puts the cab back on its stored
    // position and does not ease it there.
    EXPECT_EQ(cab->transform().localPosition(), Vec3(0, 2, 1));
}
