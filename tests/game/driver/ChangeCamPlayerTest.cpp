/*
 * Presses the camera button of a small scene and checks both halves of the view switch: the follow
 * settings of the virtual camera and the visibility of the driver's model. Visibility is read from
 * the renderers' enabled flags, since the model's objects keep their own active state. A last test
 * drives a separate mover that carries a camera object towards a target by one step per call.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/driver/CameraPosition.h"
#include "game/driver/ChangeCamPlayer.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using game::CameraPosition;
using game::ChangeCamPlayer;
using testing_support::TestWorld;

namespace {

struct Views {
    TestWorld w;
    GameObject* model = nullptr;
    MeshRenderer* body = nullptr;
    SkinnedMeshRenderer* hiddenSkin = nullptr;  // on an inactive part
    MeshRenderer* hiddenMesh = nullptr;         // on an inactive part
    VirtualCamera* vcam = nullptr;
    Button* button = nullptr;
    ChangeCamPlayer* change = nullptr;

    // Without a camera the pointer stays null and is handed on as null, which is the case the
    // missing-camera test needs.
    explicit Views(bool withCamera = true) {
        Scene& s = w.scene();
        model = s.createObject("Visual");
        body = s.createObject("Corpo", model)->addComponent<MeshRenderer>();
        GameObject* cap = s.createObject("Bone", model);
        hiddenSkin = cap->addComponent<SkinnedMeshRenderer>();
        cap->setActive(false);
        GameObject* bag = s.createObject("Mochila", model);
        hiddenMesh = bag->addComponent<MeshRenderer>();
        bag->setActive(false);
        if (withCamera) vcam = s.createObject("CamPlayer")->addComponent<VirtualCamera>();
        button = s.createObject("btnCamera")->addComponent<Button>();
        GameObject* ui = s.createObject("UI");
        // The object stays inactive while its references are filled in, so the component first
        // becomes active with the model, button and camera already set.
        ui->setActive(false);
        change = ui->addComponent<ChangeCamPlayer>();
        change->visual = model;
        change->btnCamera = button;
        change->camPrimeiraPessoa = vcam;
        ui->setActive(true);
        w.runFrames(1);
    }
};

}  // namespace

TEST(ChangeCamPlayer, OnePressGivesTheFirstPersonViewAndHidesTheModelTwoGiveTheThirdPersonRowBack) {
    Views v;
    // A marker value that neither view uses: if it were still there after the press, the old body
    // would have been edited in place.
    v.vcam->body()->cameraRadius = 0.5f;
    v.button->onClick.invoke();
    EXPECT_TRUE(v.change->primeiraPessoa);
    ASSERT_NE(v.vcam->body(), nullptr);
    // The body is fetched afresh for each check, because a pointer kept from before the press
    // would refer to the replaced one.
    EXPECT_EQ(v.vcam->body()->cameraDistance, 0.0f);
    EXPECT_EQ(v.vcam->body()->shoulderOffset, Vec3(0, 0.39f, 0));
    EXPECT_EQ(v.vcam->body()->damping, Vec3(0, 0, 0));
    EXPECT_NE(v.vcam->body()->cameraRadius, 0.5f) << "the body is replaced, not edited";
    EXPECT_FALSE(v.body->enabled());
    v.button->onClick.invoke();
    EXPECT_FALSE(v.change->primeiraPessoa);
    EXPECT_EQ(v.vcam->body()->cameraDistance, 4.0f);
    EXPECT_EQ(v.vcam->body()->damping, Vec3(0.1f, 0.25f, 0.3f));
    EXPECT_EQ(v.vcam->body()->shoulderOffset, Vec3(0, 0, 0));
    EXPECT_TRUE(v.body->enabled());
}

TEST(ChangeCamPlayer, WithoutAVirtualCameraTheFlagAndTheModelStillToggle) {
    Views v(false);
    v.button->onClick.invoke();
    EXPECT_TRUE(v.change->primeiraPessoa);
    EXPECT_FALSE(v.body->enabled());
    v.button->onClick.invoke();
    EXPECT_FALSE(v.change->primeiraPessoa);
    EXPECT_TRUE(v.body->enabled());
}

TEST(ChangeCamPlayer, HidingReachesActiveMeshesAndInactiveSkinnedPartsButNotInactiveMeshes) {
    Views v;
    // Called directly, without the button, so the check covers the hiding alone and not the camera
    // change.
    v.change->SetPersonagemVisivel(false);
    EXPECT_FALSE(v.body->enabled());
    EXPECT_FALSE(v.hiddenSkin->enabled());
    // A mesh on an inactive part is passed over and keeps its enabled flag, unlike the skinned
    // renderer above, which is switched off even while its object is inactive.
    EXPECT_TRUE(v.hiddenMesh->enabled());
    // The cap put on later stays hidden in first person.
    v.hiddenSkin->gameObject().setActive(true);
    EXPECT_FALSE(v.hiddenSkin->enabled());
}

TEST(CameraPosition, MovesTheCameraAtItsSpeedAndArrivesExactly) {
    TestWorld w;
    GameObject* cam = w.scene().createObject("Cam");
    GameObject* target = w.scene().createObject("Alvo");
    target->transform().setPosition({0, 0, 1});
    auto* mover = w.scene().createObject("Mover")->addComponent<CameraPosition>();
    mover->Camera = cam;
    w.runFrames(1);
    mover->PosCamera(*target);
    // One call moves by speed times frame time: 5 units per second over 1/64 s is 0.078125.
    EXPECT_NEAR(cam->transform().position().z, 5.0f / 64.0f, 1e-5f);
    // The distance of 1 needs 12.8 steps, so the thirteenth call arrives and the rest of the 21
    // must neither overshoot nor jitter; hence the exact comparison below.
    for (int i = 0; i < 20; ++i) mover->PosCamera(*target);
    EXPECT_EQ(cam->transform().position(), Vec3(0, 0, 1));
}
