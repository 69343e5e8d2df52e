/*
 * Drives a character along a ledge with held keys and reads back the speed and grounded values its
 * controller writes to an Animator each step of the way. The Animator sits on a child object, so
 * the controller has to find it below its own. The parts run as one continuous walk, each starting
 * where the last ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "tests/common/CharacterFixture.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using namespace character_test;
using testing_support::TestWorld;

TEST(CharacterController, TheAnimatorsSpeedAndGroundedFollowWalkingRunningAndFalling) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::ledge, kLedgeHeight, -4});
    c.controller->walkSpeed = 2;
    c.controller->runSpeed = 5;
    // These names have to match the parameters added to the AnimatorController below.
    c.controller->speedParameter = "velocidade";
    c.controller->groundedParameter = "noChao";
    // On the figure below the character, as a built model carries it.
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Parado", nullptr);
    controller->addFloat("velocidade");
    controller->addBool("noChao");
    auto* animator = w.scene().createObject("Figura", c.object)->addComponent<Animator>();
    animator->controller = controller;

    w.runFor(0.3);
    EXPECT_EQ(animator->getFloat("velocidade"), 0);
    EXPECT_TRUE(animator->getBool("noChao"));
    hold(w.engine(), {Key::W});
    w.runFor(1);
    EXPECT_NEAR(animator->getFloat("velocidade"), 2, 1e-3f);
    // W is still held, so this turns the walk into a run. Walking and running cover at most 2 + 5
    // = 7 m from z = -4, which leaves the character on the ledge for the speed check.
    hold(w.engine(), {Key::LeftShift});
    w.runFor(1);
    EXPECT_NEAR(animator->getFloat("velocidade"), 5, 1e-3f);
    // Off the ledge's far end (z = 5): in the air, then down again.
    ASSERT_TRUE(w.runUntil([&] { return !animator->getBool("noChao"); }, 3));
    EXPECT_GT(c.object->transform().position().z, 4.5f);
    ASSERT_TRUE(w.runUntil([&] { return animator->getBool("noChao"); }, 3));
    EXPECT_NEAR(c.object->transform().position().y, 0, 0.03f);
}
