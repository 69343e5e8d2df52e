/*
 * Builds small object trees named like a trailer model and checks what the set-up component makes
 * of them: vehicle bodies, wheels, colliders, kingpin, lamps and joints. Apart from the name-rule
 * test, each test makes a tree with named or builtIn, changes it where needed, and then calls rig.
 * Whatever the component should find already in place has to be there before that call. Kingpin,
 * lamps and joints appear after a delay, so tests run the world on before reading them. The
 * B-double tests also run physics and look at how the joined bodies stand.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/freight/ReboqueConfig.h"
#include "tests/game/freight/TrailerFixture.h"

using namespace engine;
using namespace trailer_test;
using game::ConfigureTrailer;
using testing_support::TestWorld;

namespace {

// Mixes names that the rules take with near misses: RL and fl must stay plain objects, while FL1,
// FR2 and SetaDireita1 match by their beginning. Eixo/FR3 puts a wheel below another object
// instead of directly under the root. An initializer_list does not own its array, but at namespace
// scope the array lives as long as the list, so every test can use it.
const std::initializer_list<const char*> kSingle = {"AttachmentPoint", "FL",           "FR",          "FL1",
                                                     "FR2",             "RL",           "fl",          "Eixo/FR3",
                                                     "SetaEsquerda",    "SetaDireita1", "LuzFreioTraseira",
                                                     "LuzRe",           "Collider"};

// Null stands for a missing object as well as for an object without a Light. A test that expects
// no lamp therefore depends on the path being in its tree.
Light* lightOn(GameObject& root, const char* path) {
    GameObject* g = root.findPath(path);
    return g ? g->getComponent<Light>() : nullptr;
}

// Looks for the companion object named after the wheel plus the suffix. The wheel's own object is
// in the tree from the start, so finding that would prove nothing about the set-up.
bool isWheel(GameObject& body, const std::string& name) {
    return body.find(name + VehicleSetup::kWheelControllerSuffix) != nullptr;
}

}  // namespace

// Pins which roles compare the whole name and which its beginning. FR2 and ColliderBau pass as
// longer forms of FR and Collider, but Reboque10 and AttachmentPoint1 fail, since those two roles
// need the exact name. A looser rule would take a Reboque10 for the first trailer.
TEST(ConfigureTrailer, NameRulesAreCaseSensitiveExactOrBeginsWith) {
    using R = ConfigureTrailer::Role;
    struct Row {
        R role;
        const char* name;
        bool takes;
    } rows[] = {{R::Wheel, "FL", true},           {R::Wheel, "FR2", true},           {R::Wheel, "fl", false},
                {R::Wheel, "RL", false},          {R::Collider, "ColliderBau", true}, {R::Collider, "collider", false},
                {R::Kingpin, "AttachmentPoint", true}, {R::Kingpin, "AttachmentPoint1", false},
                {R::FirstTrailer, "Reboque1", true},    {R::FirstTrailer, "Reboque10", false},
                {R::BrakeLamp, "LuzFreioTraseiraE", true}, {R::ReverseLamp, "LuzRe", true},
                {R::LeftBlinker, "setaEsquerda", false}};
    for (const Row& r : rows) EXPECT_EQ(ConfigureTrailer::is(r.role, r.name), r.takes) << r.name;
}

// Follows one whole trailer through set-up: the root becomes the vehicle body, and the kingpin,
// collider and lamps below it are configured to match.
TEST(ConfigureTrailer, ASingleTrailerBecomesOneVehicleWithItsKingpinAndLampsInTheirGroups) {
    TestWorld w(kStep);
    GameObject* root = named(w.scene(), "Carreta", kSingle);
    ConfigureTrailer* c = rig(*root);
    // Half a second outlasts the delay of two frames and a fifth of a second, so the kingpin and
    // lamps are there to be checked.
    w.runFor(0.5);
    EXPECT_FALSE(c->bitrem);
    auto* vc = root->getComponent<VehicleController>();
    ASSERT_TRUE(vc);
    EXPECT_EQ(root->tag(), "Vehicle");
    EXPECT_FALSE(root->find(VehicleSetup::kCameraName));
    EXPECT_FALSE(root->find(VehicleSetup::kEnterExitName));
    // FR3 sits under Eixo, so it shows that wheels are found deeper than the root's direct
    // children.
    for (const char* yes : {"FL", "FR", "FL1", "FR2", "FR3"}) EXPECT_TRUE(isWheel(*root, yes)) << yes;
    for (const char* no : {"RL", "fl"}) EXPECT_FALSE(isWheel(*root, no)) << no;
    GameObject* kingpin = root->find("AttachmentPoint");
    // The link runs both ways: the component holds the kingpin, and the ReboqueConfig on the
    // kingpin points back to the trailer body.
    EXPECT_EQ(c->attachPointTrailer.get(), kingpin);
    EXPECT_EQ(kingpin->tag(), "EngateReboque");
    auto* box = kingpin->getComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    auto* config = kingpin->getComponent<game::ReboqueConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->trailer.get(), root);
    EXPECT_EQ(vc->modules().trailer->attachmentPoint.get(), kingpin) << "the layer's trailer point is the kingpin";
    GameObject* collider = root->find("Collider");
    EXPECT_TRUE(collider->getComponent<BoxCollider>());
    EXPECT_EQ(collider->layer(), ConfigureTrailer::kColliderLayer);

    auto* lights = root->getComponent<LightsManager>();
    ASSERT_TRUE(lights);
    // Expected settings for each lamp name. Both blinkers share colour, intensity and range, so
    // the group is what tells left from right.
    struct Lamp {
        const char* path;
        LightGroup group;
        Color color;
        float intensity, range;
    } lamps[] = {{"SetaEsquerda", LightGroup::LeftBlinkers, {1, 0.92156863f, 0.015686275f, 1}, 0.3f, 0.2f},
                 {"SetaDireita1", LightGroup::RightBlinkers, {1, 0.92156863f, 0.015686275f, 1}, 0.3f, 0.2f},
                 {"LuzFreioTraseira", LightGroup::Brake, {1, 0, 0, 1}, 0.1f, 0.2f},
                 {"LuzRe", LightGroup::Reverse, {1, 1, 1, 1}, 0.5f, 0.5f}};
    for (const Lamp& lamp : lamps) {
        SCOPED_TRACE(lamp.path);
        Light* l = lightOn(*root, lamp.path);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->type, Light::Type::Point);
        EXPECT_EQ(l->shadows, Light::Shadows::None);
        EXPECT_EQ(l->color, lamp.color);
        EXPECT_FLOAT_EQ(l->intensity, lamp.intensity);
        EXPECT_FLOAT_EQ(l->range, lamp.range);
        EXPECT_TRUE(lights->holds(lamp.group, l));
        // With one record in the group, and that record being this lamp, neither a lamp filed
        // twice nor a stray one from another role can pass unseen.
        EXPECT_EQ(lights->records(lamp.group).size(), 1u);
    }
}

// Brackets the delay from both sides: kingpin and lamps must be absent shortly before it ends and
// present shortly after.
TEST(ConfigureTrailer, NoKingpinBeforeTwoFramesAndAFifthOfASecond) {
    TestWorld w(kStep);
    GameObject* root = named(w.scene(), "Carreta", kSingle);
    rig(*root);
    w.runFrames(2);
    EXPECT_FALSE(root->find("AttachmentPoint")->getComponent<game::ReboqueConfig>());
    EXPECT_FALSE(lightOn(*root, "LuzRe"));
    // 0.16 s is still short of the 0.2 s wait. The next 0.1 s brings the total to 0.26 s, which is
    // past it.
    w.runFor(0.16);
    EXPECT_FALSE(root->find("AttachmentPoint")->getComponent<game::ReboqueConfig>());
    w.runFor(0.1);
    EXPECT_TRUE(root->find("AttachmentPoint")->getComponent<game::ReboqueConfig>());
    EXPECT_TRUE(lightOn(*root, "LuzRe"));
}

// The delayed part of the set-up must end with its object. One frame starts the wait, the copy is
// destroyed inside it, and the following half second covers the moment when the kingpin and lamps
// would have been made.
TEST(ConfigureTrailer, ACopyDestroyedInsideTheDelayGetsNothingMore) {
    TestWorld w(kStep);
    GameObject* root = named(w.scene(), "Carreta", kSingle);
    rig(*root);
    w.runFrames(1);
    w.scene().destroy(root);
    w.runFor(0.5);
    EXPECT_TRUE(w.scene().findObjectsOfType<game::ReboqueConfig>(true).empty());
    EXPECT_TRUE(w.scene().findObjectsOfType<Light>(true).empty());
    // Leaving out the first letter lets the search match both "Error" and "error" in the log.
    EXPECT_FALSE(w.log().contains("rror"));
}

// The VehicleController goes on before rig, so the component meets a finished vehicle. It must
// then skip every stage, the immediate ones (wheels, colliders) as well as the delayed ones
// (kingpin, lamps).
TEST(ConfigureTrailer, ATemplateThatIsAlreadyAVehicleIsLeftAlone) {
    TestWorld w(kStep);
    GameObject* root = named(w.scene(), "Carreta", kSingle);
    root->addComponent<VehicleController>();
    rig(*root);
    w.runFor(0.5);
    EXPECT_FALSE(root->getComponent<VehicleSetup>());
    EXPECT_FALSE(root->find("FL" + std::string(VehicleSetup::kWheelControllerSuffix)));
    EXPECT_FALSE(root->find("AttachmentPoint")->getComponent<game::ReboqueConfig>());
    EXPECT_FALSE(root->find("Collider")->getComponent<BoxCollider>());
    EXPECT_FALSE(lightOn(*root, "LuzRe"));
}

// A box already on a collider object marks it as done by hand: set-up adds no second box and
// leaves its size, renderer and layer alone. The bare ColliderNovo gets a box and the collider
// layer, and its renderer is switched off.
TEST(ConfigureTrailer, AColliderThatHasABoxKeepsItsRendererAndLayer) {
    TestWorld w(kStep);
    GameObject* root = named(w.scene(), "Carreta", {"Collider", "ColliderNovo", "FL", "FR"});
    GameObject* kept = root->find("Collider");
    auto* box = kept->addComponent<BoxCollider>();
    // The size and the layer are set to values of the test's own, so that any overwriting by the
    // set-up shows up below.
    box->setSize({1, 2, 3});
    kept->setLayer(3);
    auto* keptRenderer = kept->addComponent<MeshRenderer>();
    GameObject* fresh = root->find("ColliderNovo");
    auto* freshRenderer = fresh->addComponent<MeshRenderer>();
    rig(*root);
    // No time is run between rig and these checks, so collider work must not be moved behind the
    // delay.
    EXPECT_EQ(kept->getComponents<BoxCollider>().size(), 1u);
    EXPECT_EQ(box->size(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(keptRenderer->enabled());
    EXPECT_EQ(kept->layer(), 3);
    EXPECT_TRUE(fresh->getComponent<BoxCollider>());
    EXPECT_FALSE(freshRenderer->enabled());
    EXPECT_EQ(fresh->layer(), ConfigureTrailer::kColliderLayer);
}

// With no Reboque2 in the tree the B-double flag stays false, yet the vehicle is still built on
// Reboque1 and not on the copy's root. The kingpin's config must name that same body, as it is the
// one to be towed.
TEST(ConfigureTrailer, Reboque1AloneIsOneBodyNotABDoubleWithLampsInNoGroup) {
    TestWorld w(kStep);
    GameObject* root = named(w.scene(), "Bitrem", {"Reboque1/AttachmentPoint", "Reboque1/FL", "Reboque1/FR",
                                                    "Reboque1/LuzFreioTraseira", "Reboque1/SetaEsquerda"});
    ConfigureTrailer* c = rig(*root);
    w.runFor(0.5);
    GameObject* first = root->find("Reboque1");
    EXPECT_FALSE(c->bitrem);
    EXPECT_FALSE(root->getComponent<VehicleController>());
    ASSERT_TRUE(first->getComponent<VehicleController>());
    auto* config = first->find("AttachmentPoint")->getComponent<game::ReboqueConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->trailer.get(), first);
    auto* lights = first->getComponent<LightsManager>();
    // The lamps do get their Light, but the body's LightsManager has no record of them. Their
    // state is therefore the one they were given at set-up: brake lamp on, blinker off.
    for (LightGroup g : {LightGroup::LeftBlinkers, LightGroup::Brake}) EXPECT_TRUE(lights->records(g).empty());
    EXPECT_TRUE(lightOn(*root, "Reboque1/LuzFreioTraseira")->enabled());
    EXPECT_FALSE(lightOn(*root, "Reboque1/SetaEsquerda")->enabled());
}

// Checks the chain of joints in both layouts. With a dolly, Reboque2 hangs on the dolly and the
// dolly on Reboque1; without one, Reboque2 hangs on Reboque1 directly.
TEST(ConfigureTrailer, BDoublesAreJoinedAtTheirPoints) {
    struct Row {
        const char* name;
        bool dolly;
    };
    for (const Row& row : {Row{"with a dolly", true}, Row{"without a dolly", false}}) {
        SCOPED_TRACE(row.name);
        TestWorld w(kStep);
        // Both lists are named locals because an initializer_list merely refers to its array. The
        // conditional below copies that reference, so the arrays have to live until named has read
        // them.
        std::initializer_list<const char*> withDolly = {
            "Reboque1/AttachmentPoint", "Reboque1/AttachmentPointTras", "Reboque1/FL", "Reboque1/FR",
            "Dolly/AttachmentPointDolly1", "Dolly/AttachmentPointDolly2", "Dolly/FL", "Dolly/FR",
            "Reboque2/FL", "Reboque2/FR", "Reboque2/LuzFreioTraseira", "Reboque2/LuzRe"};
        std::initializer_list<const char*> withoutDolly = {
            "Reboque1/AttachmentPoint", "Reboque1/AttachmentPointTras", "Reboque1/FL", "Reboque1/FR",
            "Reboque2/FL", "Reboque2/FR", "Reboque2/LuzFreioTraseira", "Reboque2/LuzRe"};
        GameObject* root = named(w.scene(), "Bitrem", row.dolly ? withDolly : withoutDolly);
        // The points are laid out to meet before joining. Reboque1's rear point is at z -8, and
        // the dolly at -9 carries its front point 1 ahead, so -9 + 1 = -8.
        root->findPath("Reboque1/AttachmentPointTras")->transform().setLocalPosition({0, 0, -8});
        if (row.dolly) {
            root->find("Dolly")->transform().setLocalPosition({0, 0, -9});
            root->findPath("Dolly/AttachmentPointDolly1")->transform().setLocalPosition({0, 0, 1});
        }
        // Reboque2 starts at the place it is joined to: the dolly's own position at -9, or the
        // rear point at -8 when there is no dolly.
        root->find("Reboque2")->transform().setLocalPosition({0, 0, row.dolly ? -9.0f : -8.0f});
        // The second trailer's wheels behind its kingpin, so the stand-in box set-up makes round them stays clear
        // of the dolly's, as a model's bodies do (the joints hold the bodies as modelled).
        for (const char* wheel : {"Reboque2/FL", "Reboque2/FR"}) root->findPath(wheel)->transform().setLocalPosition({0, 0, -5});
        ConfigureTrailer* c = rig(*root);
        w.runFor(0.5);
        EXPECT_TRUE(c->bitrem);
        GameObject* first = root->find("Reboque1");
        GameObject* second = root->find("Reboque2");
        GameObject* dolly = root->find("Dolly");
        EXPECT_EQ(c->Reboque1.get(), first);
        // Without a dolly, find gives null, so this line also checks that the field stays empty.
        EXPECT_EQ(c->DollyBitrem.get(), dolly);
        EXPECT_EQ(c->rbReboque1.get(), first->getComponent<Rigidbody>());
        EXPECT_FALSE(c->jointR1);
        ASSERT_TRUE(c->jointR2);
        EXPECT_EQ(c->jointR2->connectedBody.get(), (row.dolly ? dolly : first)->getComponent<Rigidbody>());
        GameObject* joining = row.dolly ? dolly->find("AttachmentPointDolly2") : first->find("AttachmentPointTras");
        // The anchor is local to Reboque2, so it is turned into a world position before being
        // compared with the joining point. The 0.02 allows for small drift during the half second
        // of physics.
        EXPECT_LT(distance(second->transform().transformPoint(c->jointR2->anchor), joining->transform().position()), 0.02f);
        if (row.dolly) {
            ASSERT_TRUE(c->jointD);
            EXPECT_EQ(c->jointD->connectedBody.get(), first->getComponent<Rigidbody>());
            EXPECT_EQ(second->getComponents<ConfigurableJoint>().size(), 1u) << "made by the first run only";
        }
        // The joint fields are empty where a layout has no such joint: jointD is null without a
        // dolly and is skipped.
        for (ConfigurableJoint* j : {c->jointD.get(), c->jointR2.get()}) {
            if (!j) continue;
            // Locked positions with free angles make a ball joint: the points stay together while
            // the bodies turn. Infinite break values keep a hard pull from parting them. As
            // enableCollision is on, joined bodies still collide, which is why the boxes above had
            // to be kept apart.
            EXPECT_EQ(j->xMotion, JointMotion::Locked);
            EXPECT_EQ(j->yMotion, JointMotion::Locked);
            EXPECT_EQ(j->zMotion, JointMotion::Locked);
            EXPECT_EQ(j->angularXMotion, JointMotion::Free);
            EXPECT_EQ(j->angularYMotion, JointMotion::Free);
            EXPECT_EQ(j->angularZMotion, JointMotion::Free);
            EXPECT_TRUE(j->enableCollision);
            EXPECT_EQ(j->breakForce, kInfinity);
            EXPECT_EQ(j->breakTorque, kInfinity);
            EXPECT_FLOAT_EQ(j->angularYLimit, 70);
        }
        // A B-double's copy root is no vehicle: its lamps are in no group, the brake lamps lit, the others dark.
        EXPECT_TRUE(lightOn(*root, "Reboque2/LuzFreioTraseira")->enabled());
        EXPECT_FALSE(lightOn(*root, "Reboque2/LuzRe")->enabled());
        EXPECT_TRUE(second->getComponent<LightsManager>()->records(LightGroup::Brake).empty());
    }
}

// A joint made with anchors that do not meet would snap the bodies together on the first physics
// step. This test notes where the dolly stands once joined and checks that it stays there.
TEST(ConfigureTrailer, ABDoubleWhoseDollySitsOffTheRootStaysJoinedWithoutAJump) {
    TestWorld w(kStep);
    vehicle_test::ground(w.scene(), 0, 400);
    GameObject* root = builtIn(w.scene(), "BitremPadrao", {0, kFifthWheelHeight + 0.02f, 0});
    ASSERT_TRUE(root);
    ConfigureTrailer* c = rig(*root);
    w.runFor(0.4);
    ASSERT_TRUE(c->jointD && c->jointR2);
    GameObject* dolly = root->find("Dolly");
    // Read after 0.4 s, when the joints exist, so that movement during the delay is not counted.
    // Over the next 3 s the dolly may settle by less than 0.15.
    Vec3 dollyAt = dolly->transform().position();
    w.runFor(3.0);
    EXPECT_LT(distance(dolly->transform().position(), dollyAt), 0.15f) << "no jump at the first step";
    for (ConfigurableJoint* j : {c->jointD.get(), c->jointR2.get()}) {
        // Each anchor is local to its own body. Turned into world positions, the two must coincide
        // within 0.05, or the joint is being pulled apart.
        Vec3 own = j->transform().transformPoint(j->anchor);
        Vec3 other = j->connectedBody->transform().transformPoint(j->connectedAnchor);
        EXPECT_LT(distance(own, other), 0.05f) << j->gameObject().name();
    }
}

// The bodies are free to move while the delay runs, so the joints must be based on the modelled
// poses and not on the poses at the moment of joining.
TEST(ConfigureTrailer, ABDoublesJointsHoldItsBodiesAsModelledNotAsTheySankDuringTheDelay) {
    TestWorld w(kStep);
    vehicle_test::ground(w.scene(), 0, 400);
    GameObject* root = builtIn(w.scene(), "BitremPadrao", {0, kFifthWheelHeight + 0.02f, 0});
    ASSERT_TRUE(root);
    rig(*root);
    w.runFor(3.0);
    // Alone during the delay the first trailer tips onto its landing legs; joined as it then stood, it would be
    // held there with its axles off the ground.
    GameObject* first = root->find("Reboque1");
    EXPECT_TRUE(first->getComponent<VehicleController>()->groundDetection().allGrounded());
    // The y part of the unit forward vector is the sine of the pitch, so 0.01 allows a tilt of
    // about 0.6 degrees.
    EXPECT_LT(std::abs(first->transform().forward().y), 0.01f);
    for (const char* body : {"Dolly", "Reboque2"}) {
        auto* vc = root->find(body)->getComponent<VehicleController>();
        EXPECT_TRUE(vc->groundDetection().allGrounded()) << body;
        // Each body names the one directly ahead of it: the dolly follows Reboque1, and Reboque2
        // follows the dolly. Pointing both at Reboque1 would fail for Reboque2.
        EXPECT_EQ(vc->modules().trailer->towedBehind.get(),
                  root->find(std::string(body) == "Dolly" ? "Reboque1" : "Dolly")->getComponent<VehicleController>())
            << body << " brakes as the body ahead";
    }
}
