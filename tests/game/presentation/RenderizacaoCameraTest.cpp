/*
 * Works the view distance slider in the settings scene and checks the main camera's far clip plane
 * and the label beside it. The camera keeps its 1000 until a delayed set-up half a second after
 * start, so tests that need the slider's range run the clock past that point first.
 */
#include "game/presentation/RenderizacaoCamera.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/SettingsWorld.h"

using settings_test::SettingsWorld;

TEST(RenderizacaoCamera, StartsAtThreeHundredHalfASecondAfterStart) {
    SettingsWorld w;
    w.start();
    game::RenderizacaoCamera& r = *w.s.viewDistance;
    EXPECT_FLOAT_EQ(w.camera->farClipPlane, 1000);
    // 0.4 and then 0.6 seconds lie on either side of the delay; the later check alone would also
    // pass if there were no delay.
    w.runFor(0.4);
    EXPECT_FLOAT_EQ(w.camera->farClipPlane, 1000);
    w.runFor(0.2);
    EXPECT_EQ(r.cameraAlvo.get(), w.camera);  // the main camera
    EXPECT_FLOAT_EQ(w.camera->farClipPlane, 300);
    EXPECT_FLOAT_EQ(r.slider->minValue(), 300);
    EXPECT_FLOAT_EQ(r.slider->maxValue(), 1000);
    EXPECT_FLOAT_EQ(r.slider->value(), 300);
    EXPECT_EQ(r.textoValor->text(), "Distância da Câmera: 300m");
}

TEST(RenderizacaoCamera, SliderSetsTheFarClipAndRoundsTheLabelHalvesToEven) {
    SettingsWorld w;
    w.start();
    w.runFor(0.6);
    game::RenderizacaoCamera& r = *w.s.viewDistance;
    r.slider->setValue(650.5f);
    EXPECT_FLOAT_EQ(w.camera->farClipPlane, 650.5f);
    EXPECT_EQ(r.textoValor->text(), "Distância da Câmera: 650m");
    r.slider->setValue(651.5f);
    EXPECT_EQ(r.textoValor->text(), "Distância da Câmera: 652m");
}

TEST(RenderizacaoCamera, SliderMovedBeforeTheCameraIsKnown) {
    SettingsWorld w;
    // Without its tag the camera is not found as the main camera but stays in the scene, so its
    // far clip can still be read.
    w.sceneValues = [](SettingsWorld& world) { world.camera->gameObject().setTag("Untagged"); };
    w.start();
    game::RenderizacaoCamera& r = *w.s.viewDistance;
    r.slider->setValue(500.4f);  // no main camera: only the label follows
    EXPECT_FALSE(r.cameraAlvo);
    EXPECT_FLOAT_EQ(w.camera->farClipPlane, 1000);
    EXPECT_EQ(r.textoValor->text(), "Distância da Câmera: 500m");
    w.camera->gameObject().setTag("MainCamera");
    r.AjustarFarClip(420);  // looked up once there is one
    EXPECT_EQ(r.cameraAlvo.get(), w.camera);
    EXPECT_FLOAT_EQ(w.camera->farClipPlane, 420);
}
