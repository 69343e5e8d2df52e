/*
 * Takes a truck and a trailer through hitching and unhitching in a running physics world. A
 * kingpin coming into range makes the truck's joint and shows the button; the press pulls the
 * trailer in and connects it to that joint; a later disconnect, or the loss of the trailer, has to
 * let everything go again. The game's own joint does the holding while the vehicle layer's hitch
 * modules only record the pair, a frame or so later, so tests run a few frames before asking the
 * layer. Many tests finish by driving off, since movement shows whether a body is really held or
 * free.
 */
#include <gtest/gtest.h>

#include "game/freight/ReboqueConfig.h"
#include "tests/game/freight/TrailerFixture.h"

using namespace engine;
using namespace trailer_test;
using game::ConectarTrailer;
using State = game::ConectarTrailer::State;

namespace {

// These have to match the logged text exactly, because the tests count how often each one appears.
constexpr const char* kConnected = "Trailer conectado via ConfigurableJoint.";
constexpr const char* kDisconnected = "Trailer desconectado.";
constexpr const char* kNoJoint = "ConfigurableJoint não está configurado! Chame prepararJoint() antes.";

// Backed onto the kingpin, past the rigging delay: the truck held, the button showing.
struct InRange : Hitch {
    InRange() {
        settle();
    }
};

}  // namespace

TEST(ConectarTrailer, ATruckBackedOntoAKingpinIsHeldThereUnderThrottle) {
    InRange h;
    // The rest only makes sense once the kingpin has been noticed, so the test stops here
    // otherwise.
    ASSERT_EQ(h.hitch->state(), State::InRange);
    EXPECT_TRUE(h.w.log().contains("Joint preparado no caminhão."));
    EXPECT_TRUE(h.button->gameObject().activeSelf());
    ASSERT_TRUE(h.hitch->joint);
    // A joint with no connected body ties the truck to the world itself, which is why three
    // seconds of full throttle move it less than 0.15.
    EXPECT_FALSE(h.hitch->joint->connectedBody);
    EXPECT_EQ(h.hitch->rbTrailer.get(), h.trailerBody());
    Vec3 at = h.truckObject->transform().position();
    h.drive(1, 3.0);
    EXPECT_LT(distance(h.truckObject->transform().position(), at), 0.15f);
    // A trigger gives no contact force, so it is the joint that stops the truck and not a
    // collision with the kingpin.
    EXPECT_TRUE(h.kingpin()->getComponent<BoxCollider>()->isTrigger());
}

TEST(ConectarTrailer, ThePressPullsTheTrailerInXAndZOnlyConnectsItAndCopiesTheLights) {
    InRange h;
    // Set before the press, because the trailer's lights are compared with these bits straight
    // after it.
    h.truckObject->getComponent<LightsManager>()->setState(LightsManager::kLowBeamBit | LightsManager::kLeftBlinkerBit);
    Vec3 before = h.trailerObject->transform().position();
    Vec3 fifth = h.fifthWheel->transform().position();
    h.press();
    Vec3 after = h.trailerObject->transform().position();
    EXPECT_NEAR(after.x, fifth.x, 1e-4f);
    EXPECT_NEAR(after.z, fifth.z, 1e-4f);
    EXPECT_FLOAT_EQ(after.y, before.y) << "never up or down";
    EXPECT_TRUE(h.hitch->engatado);
    EXPECT_EQ(h.hitch->state(), State::Hitched);
    EXPECT_EQ(h.hitch->joint->connectedBody.get(), h.trailerBody());
    // The zero anchor is the trailer's own origin, the point that was just moved to the fifth
    // wheel in x and z.
    EXPECT_EQ(h.hitch->joint->connectedAnchor, Vec3{});
    EXPECT_FLOAT_EQ(h.hitch->joint->angularYLimit, 70);
    EXPECT_TRUE(h.hitch->joint->enableCollision);
    EXPECT_EQ(h.trailer()->getComponent<LightsManager>()->state(),
              LightsManager::kLowBeamBit | LightsManager::kLeftBlinkerBit);
    EXPECT_TRUE(h.w.log().contains("Pegou o vehicle controller do caminhao"));
    EXPECT_TRUE(h.w.log().contains(kConnected));
    // The layer links the pair during the frames after the press, not inside it.
    h.w.runFrames(2);
    EXPECT_EQ(h.truck->modules().hitch->attachedTrailer(), h.trailer()) << "the layer links the pair hitched";
    EXPECT_EQ(h.truck->modules().hitch->joint(), nullptr) << "the game's joint holds them, not the layer's";
    Vec3 trailerAt = h.trailerObject->transform().position();
    h.drive(1, 5.0);
    EXPECT_GT(distance(h.trailerObject->transform().position(), trailerAt), 3.0f) << "the trailer follows";
    EXPECT_LT(h.gap(), 0.1f);
    // The forward vector's y is the sine of the pitch, so 0.05 allows just under three degrees.
    EXPECT_LT(std::abs(h.trailerObject->transform().forward().y), 0.05f) << "level on its wheels";
}

TEST(ConectarTrailer, TheButtonsActionsAfterEachPress) {
    InRange h;
    // The counts are running totals, as the log is never cleared. Press 1 connects. Press 2
    // connects again and then disconnects, ending unhitched. Press 3 finds no joint, reports that
    // once and adds two disconnect messages, from 1 to 3.
    struct Press {
        int connected, disconnected, noJoint;
        bool engatado;
    } presses[] = {{1, 0, 0, true}, {2, 1, 0, false}, {2, 3, 1, false}};
    for (size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(i + 1);
        h.press();
        h.w.runFrames(2);
        EXPECT_EQ(h.w.log().count(kConnected), presses[i].connected);
        EXPECT_EQ(h.w.log().count(kDisconnected), presses[i].disconnected);
        EXPECT_EQ(h.w.log().count(kNoJoint), presses[i].noJoint);
        EXPECT_EQ(h.hitch->engatado, presses[i].engatado);
        // The kingpin stays in range throughout, so the button has to remain even after an
        // unhitch.
        EXPECT_TRUE(h.button->gameObject().activeSelf());
    }
    EXPECT_EQ(h.hitch->state(), State::Unhitched);
}

TEST(ConectarTrailer, AfterAnUnhitchTheTrailerStandsFreeNotHeldByTheLayer) {
    InRange h;
    h.press();
    h.w.runFrames(2);
    h.hitch->desconectarReboque();
    h.w.runFrames(2);
    // Three places have to agree: the game's joint, the truck's hitch module and the trailer's own
    // module. A link left in either module could still hold the trailer.
    EXPECT_FALSE(h.hitch->joint);
    EXPECT_FALSE(h.truck->modules().hitch->isAttached());
    EXPECT_FALSE(h.trailer()->modules().trailer->isAttached());
    Vec3 trailerAt = h.trailerObject->transform().position();
    Vec3 truckAt = h.truckObject->transform().position();
    h.drive(1, 4.0);
    EXPECT_GT(distance(h.truckObject->transform().position(), truckAt), 3.0f);
    // The truck must leave while the trailer stays put; checking the truck alone would miss a
    // trailer still being towed.
    EXPECT_LT(distance(h.trailerObject->transform().position(), trailerAt), 0.2f);
}

TEST(ConectarTrailer, TheKingpinLeavingBeforeThePressHidesTheButtonAndFreesTheTruck) {
    InRange h;
    // Six units back takes the kingpin out of reach, and the three frames let the exit be noticed.
    // Moving the body rather than the truck leaves the truck still held until then.
    h.trailerBody()->teleport(h.trailerObject->transform().position() + Vec3{0, 0, -6},
                              h.trailerObject->transform().rotation());
    h.w.runFrames(3);
    EXPECT_FALSE(h.button->gameObject().activeSelf());
    EXPECT_FALSE(h.hitch->joint);
    EXPECT_EQ(h.hitch->state(), State::Free);
    // The press is made although the button is hidden, to show that its actions were removed and
    // not merely put out of sight.
    h.press();
    EXPECT_FALSE(h.w.log().contains(kConnected)) << "its actions went";
    Vec3 at = h.truckObject->transform().position();
    h.drive(1, 3.0);
    EXPECT_GT(distance(h.truckObject->transform().position(), at), 2.0f);
}

TEST(ConectarTrailer, AHitchedTrailerDestroyedOrHiddenUndoesTheHitch) {
    struct Row {
        const char* name;
        bool destroy;
        bool beforeFirstStep;
    };
    // Each kind of loss is tried twice: after half a second of hitched running, and straight after
    // the press with no time run, before the physics has built the joint.
    for (const Row& row : {Row{"destroyed", true, false}, Row{"hidden", false, false},
                           Row{"destroyed before its joint is built", true, true},
                           Row{"hidden before its joint is built", false, true}}) {
        SCOPED_TRACE(row.name);
        InRange h;
        h.press();
        if (!row.beforeFirstStep) h.w.runFor(0.5);
        if (row.destroy)
            h.w.scene().destroy(h.trailerObject);
        else
            h.trailerObject->setActive(false);
        h.w.runFrames(3);
        EXPECT_FALSE(h.hitch->engatado);
        EXPECT_FALSE(h.hitch->joint);
        EXPECT_FALSE(h.button->gameObject().activeSelf()) << "no kingpin in range";
        EXPECT_FALSE(h.truck->modules().hitch->isAttached());
        // A joint that outlived its trailer would have no connected body and pin the truck to the
        // world, as while in range, so the truck has to be seen moving.
        Vec3 at = h.truckObject->transform().position();
        h.drive(1, 3.0);
        EXPECT_GT(distance(h.truckObject->transform().position(), at), 2.0f) << "not tied to the world";
    }
}

TEST(ConectarTrailer, AHeldTrucksTrailerDestroyedLetsTheTruckGo) {
    InRange h;
    // Nothing was pressed, so the joint is not connected to the trailer and would not end with it;
    // the release has to come from the kingpin disappearing.
    h.w.scene().destroy(h.trailerObject);
    h.w.runFrames(3);
    EXPECT_FALSE(h.hitch->joint);
    Vec3 at = h.truckObject->transform().position();
    h.drive(1, 3.0);
    EXPECT_GT(distance(h.truckObject->transform().position(), at), 2.0f);
}

TEST(ConectarTrailer, AKingpinWithoutReboqueConfigWarns) {
    Hitch h(0.1f, "NoTrailer");
    // A bare trigger with the right tag, placed exactly on the fifth wheel. The tag alone gets it
    // noticed, but without a ReboqueConfig there is neither a joint nor a button.
    GameObject* fake = h.w.scene().createObject("Pino");
    fake->transform().setPosition(h.fifthWheel->transform().position());
    fake->setTag("EngateReboque");
    fake->addComponent<BoxCollider>()->setTrigger(true);
    h.w.runFrames(3);
    EXPECT_TRUE(h.w.log().contains("ReboqueConfig não encontrado no objeto com tag EngateReboque."));
    EXPECT_FALSE(h.hitch->joint);
    EXPECT_FALSE(h.button->gameObject().activeSelf());
}

TEST(ConectarTrailer, ATrailerWithoutABodyWarnsAndThePressLetsTheTruckGo) {
    Hitch h(0.1f, "NoTrailer");
    // Unlike a kingpin with no ReboqueConfig, this one names its trailer, so the truck is held.
    // The missing Rigidbody is reported once on coming into range and again at the press, which
    // then drops the joint instead of connecting it.
    GameObject* trailer = h.w.scene().createObject("Reboque");
    GameObject* pin = h.w.scene().createObject("AttachmentPoint", trailer);
    pin->transform().setPosition(h.fifthWheel->transform().position());
    pin->setTag("EngateReboque");
    pin->addComponent<BoxCollider>()->setTrigger(true);
    pin->addComponent<game::ReboqueConfig>()->trailer = trailer;
    h.w.runFrames(3);
    EXPECT_EQ(h.w.log().count("Rigidbody do trailer não encontrado!"), 1);
    EXPECT_TRUE(h.hitch->joint) << "the truck is held while the kingpin is in range";
    h.press();
    EXPECT_EQ(h.w.log().count("Rigidbody do trailer não encontrado!"), 2);
    EXPECT_FALSE(h.hitch->joint);
    EXPECT_FALSE(h.hitch->engatado);
}

TEST(ConectarTrailer, TheLayersThreeTexts) {
    InRange h;
    // Logged once at start, before any hitching. The other two texts belong to the link and must
    // appear once each, not once per frame.
    EXPECT_EQ(h.w.log().count("Inicializando Trailer Hitch Module"), 1);
    EXPECT_FALSE(h.w.log().contains("Tentando fazer o attachmentpoint"));
    h.press();
    h.w.runFrames(2);
    EXPECT_EQ(h.w.log().count("Tentando fazer o attachmentpoint"), 1);
    EXPECT_EQ(h.w.log().count("Tá fazendo o attachmentPoint"), 1);
}

TEST(ConectarTrailer, ObrigarAttachmentLinksTheTrailerToTheHitchInRange) {
    InRange h;
    // Gives the layer's module the fifth wheel as its attachment point, so the pair can be linked
    // by the call alone, without a press. A second call changes nothing and returns false.
    h.truck->modules().hitch->attachmentPoint = h.fifthWheel;
    EXPECT_TRUE(game::obrigarAttachment(*h.trailer()));
    EXPECT_EQ(h.truck->modules().hitch->attachedTrailer(), h.trailer());
    EXPECT_FALSE(game::obrigarAttachment(*h.trailer())) << "already linked";
}

TEST(ConectarTrailer, AHitchedBDoubleIsPulledAwayItsRearBodiesBrakingWithTheTruck) {
    // Three bodies in a row: Reboque1, the Dolly and Reboque2. Only the first is hitched to the
    // truck, so the dolly and the second trailer show whether movement and braking reach the rear.
    Hitch h(0.1f, "BitremPadrao");
    ASSERT_TRUE(h.trailerObject);
    h.settle();
    GameObject* first = h.trailerObject->find("Reboque1");
    auto* dolly = h.trailerObject->find("Dolly")->getComponent<VehicleController>();
    auto* second = h.trailerObject->find("Reboque2")->getComponent<VehicleController>();
    ASSERT_TRUE(first && dolly && second);
    // Checked before the press, so that the 0 expected at the end shows the hitch released the
    // parking brake.
    EXPECT_FLOAT_EQ(dolly->appliedHandbrake(), 1) << "unhitched, the B-double parks";
    EXPECT_FLOAT_EQ(second->appliedHandbrake(), 1);
    h.press();
    ASSERT_EQ(h.hitch->state(), State::Hitched);
    Vec3 at = second->transform().position();
    h.drive(1, 8.0);
    // Measured on the rearmost body, which can travel this far only if every coupling ahead of it
    // holds.
    EXPECT_GT(distance(second->transform().position(), at), 15.0f) << "the truck pulls the whole B-double";
    // Joined as modelled: the first trailer on its axles, not tipped onto its landing legs, and all in line.
    EXPECT_TRUE(first->getComponent<VehicleController>()->groundDetection().allGrounded());
    for (GameObject* body : {first, &dolly->gameObject(), &second->gameObject()})
        EXPECT_LT(std::abs(body->transform().position().x), 0.1f) << body->name();
    EXPECT_LT(distance(h.fifthWheel->transform().position(), first->find("AttachmentPoint")->transform().position()), 0.1f);
    // The truck's brake input has to travel back to the rear bodies, so a few frames pass before
    // they are read. They should brake through the service brake, with the handbrake still
    // released.
    h.truck->input().setBrake(1);
    h.w.runFrames(3);
    for (VehicleController* rear : {dolly, second}) {
        EXPECT_FLOAT_EQ(rear->appliedHandbrake(), 0) << rear->gameObject().name();
        EXPECT_FLOAT_EQ(rear->appliedBrake(), 1) << rear->gameObject().name();
    }
}
