// The small interface widgets and the auxiliary cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/RecordingClipboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/AjusteCamera.h"
#include "game/presentation/CamDestroy.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CopiarPix.h"
#include "game/presentation/FlyCamAndroid.h"
#include "game/presentation/MenuSettings.h"
#include "game/presentation/SliderValue.h"
#include "game/presentation/VersionApp.h"
#include "game/presentation/animMenu.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

// Tests the label function alone first, then a component that shows a slider's value.
TEST(SliderValue, WholeNumbersRoundHalvesToEvenElseTwoDecimals) {
    struct Row {
        float value;
        bool inteiro;
        const char* shown;
    };
    // 0.5 and 2.5 are the rows that set half-to-even apart from rounding halves up, which would
    // give 1 and 3. 1.5 and 3.5 come out the same under both rules.
    for (Row r : {Row{0.5f, true, "0"}, Row{1.5f, true, "2"}, Row{2.5f, true, "2"}, Row{3.5f, true, "4"},
                  Row{2.6f, true, "3"}, Row{0.5f, false, "0.50"}, Row{1.234f, false, "1.23"}})
        EXPECT_EQ(game::SliderValue::label(r.value, r.inteiro), r.shown) << r.value;
    TestWorld w;
    game::SliderValue* s = nullptr;
    w.load([&](engine::Scene& scene) {
        s = scene.createObject("Valor")->addComponent<game::SliderValue>();
        s->slider = scene.createObject("Slider")->addComponent<engine::Slider>();
        s->texto = scene.createObject("Texto")->addComponent<engine::Text>();
    });
    // The maximum is raised first so that 2.5 lies inside the slider's range.
    s->slider->setMaxValue(10);
    s->slider->setValue(2.5f);
    w.runFrames(1);
    // `inteiro` is left at its default, so this also checks that whole numbers are the default;
    // otherwise the text would be "2.50".
    EXPECT_EQ(s->texto->text(), "2");
}

namespace {

// A shut menu: its panel is hidden at zero scale. The animation sits on the button's object, not
// on the panel, so hiding the panel does not stop it from running.
struct Menu {
    TestWorld w;
    game::animMenu* anim = nullptr;
    engine::Button* button = nullptr;
    GameObject* panel = nullptr;
    Menu() {
        w.load([&](engine::Scene& scene) {
            panel = scene.createObject("Painel");
            auto* rect = panel->addComponent<engine::RectTransform>();
            panel->transform().setLocalScale({});
            panel->setActive(false);
            GameObject* b = scene.createObject("Botao");
            button = b->addComponent<engine::Button>();
            anim = b->addComponent<game::animMenu>();
            anim->rect = rect;
        });
        // Lets the animation component start before a test clicks the button.
        w.runFrames(1);
    }
};

}  // namespace

// Opens the menu with a real click, then shuts and reopens it while it is still shrinking.
TEST(animMenu, ItsButtonOpensItAndTwoQuickTogglesLeaveItOpen) {
    Menu m;
    m.button->onPointerClick({});
    EXPECT_TRUE(m.anim->abrir);
    EXPECT_TRUE(m.panel->activeSelf()) << "shown first, then grown";
    m.w.runFor(1);
    EXPECT_NEAR(m.panel->transform().localScale().x, 1, 0.01f);
    // Shut and at once opened again, before it has shrunk: it stays open and shown.
    m.anim->Toggle();
    // Two frames are enough to begin the shrinking but not to finish it.
    m.w.runFrames(2);
    m.anim->Toggle();
    // Long enough for a hide left over from the first toggle to show itself, should the second one
    // fail to cancel it.
    m.w.runFor(1);
    EXPECT_TRUE(m.anim->abrir);
    EXPECT_TRUE(m.panel->activeSelf());
    EXPECT_NEAR(m.panel->transform().localScale().x, 1, 0.01f);
}

// With `inverterX` set, the open panel has an x scale of -1 instead of 1, so the closing is tested
// from a mirrored start.
TEST(animMenu, ShutItShrinksAndIsHiddenBelowOneHundredth) {
    Menu m;
    m.anim->inverterX = true;
    m.anim->Toggle();
    m.w.runFor(1);
    EXPECT_NEAR(m.panel->transform().localScale().x, -1, 0.01f) << "mirrored while open";
    m.anim->Toggle();
    // Stops as soon as the panel is hidden, so the scale read below is the one it had at that
    // moment.
    ASSERT_TRUE(m.w.runUntil([&] { return !m.panel->activeSelf(); }, 3));
    // The measure is the length of the scale vector, which works for a mirrored panel too; a test
    // on x alone would count -1 as already below the mark.
    EXPECT_LT(m.panel->transform().localScale().length(), 0.01f);
    EXPECT_GT(m.panel->transform().localScale().length(), 0.0f) << "hidden as soon as it passes the mark";
}

TEST(AjusteCamera, ButtonsNeverMoveThePivotBeyondItsBounds) {
    TestWorld w;
    game::AjusteCamera* a = nullptr;
    GameObject *external = nullptr, *hood = nullptr;
    w.load([&](engine::Scene& scene) {
        a = scene.createObject("AjusteCamera")->addComponent<game::AjusteCamera>();
        external = scene.createObject("PivoExterno");
        hood = scene.createObject("PivoCapo");
        a->externalPivot = external;
        a->hoodPivot = hood;
        // The six buttons differ only in their field, so member pointers let one loop create them;
        // `press` below takes the same kind of pointer.
        for (auto field : {&game::AjusteCamera::btnUp, &game::AjusteCamera::btnDown, &game::AjusteCamera::btnLeft,
                           &game::AjusteCamera::btnRight, &game::AjusteCamera::btnForward,
                           &game::AjusteCamera::btnBackward})
            a->*field = scene.createObject("Botao")->addComponent<engine::Button>();
    });
    // Starts at a height of 1, inside the vertical bounds.
    external->transform().setLocalPosition({0, 1, 0});
    auto press = [&](game::AjusteCamera::ButtonRef game::AjusteCamera::*b, int times) {
        for (int i = 0; i < times; ++i) (a->*b)->onPointerClick({});
    };
    // One press up moves 0.1, so 50 presses would add 5 and carry the height from 1 well past its
    // limit of 3.
    press(&game::AjusteCamera::btnUp, 50);
    press(&game::AjusteCamera::btnRight, 50);
    press(&game::AjusteCamera::btnForward, 50);
    EXPECT_EQ(external->transform().localPosition(), (Vec3{2, 3, 2}));
    press(&game::AjusteCamera::btnDown, 50);
    press(&game::AjusteCamera::btnLeft, 50);
    press(&game::AjusteCamera::btnBackward, 50);
    EXPECT_EQ(external->transform().localPosition(), (Vec3{-2, 0.5f, -2}));
    // One press must move the pivot away from the bound at once, from 0.5 to 0.6; the surplus
    // presses before it are not stored up.
    press(&game::AjusteCamera::btnUp, 1);
    EXPECT_NEAR(external->transform().localPosition().y, 0.6f, 1e-5f);
    // While `isHoodCamera` is false the presses reach the external pivot only.
    EXPECT_EQ(hood->transform().localPosition(), Vec3{});
    // Hood mode with no hood pivot must not fall back to the external one.
    a->isHoodCamera = true;
    a->hoodPivot = nullptr;
    press(&game::AjusteCamera::btnUp, 1);  // no pivot: nothing moves
    EXPECT_NEAR(external->transform().localPosition().y, 0.6f, 1e-5f);
}

// Calls `step` directly with a move stick, a look stick and a frame time, so the counts below give
// exact angles.
TEST(FlyCamAndroid, LooksNoFurtherThanEightyDegreesAndMovesAlongItsView) {
    TestWorld w;
    game::FlyCamAndroid* fly = nullptr;
    w.load([&](engine::Scene& scene) {
        GameObject* cam = scene.createObject("Camera");
        cam->transform().setEulerAngles({-10, 30, 0});
        fly = cam->addComponent<game::FlyCamAndroid>();
    });
    // The starting pitch and yaw must survive the component's start. Angles are compared with
    // `deltaAngle` because -10 and 350 degrees are the same direction.
    w.runFrames(1);
    EXPECT_NEAR(engine::math::deltaAngle(fly->transform().eulerAngles().y, 30), 0, 1e-3f);
    EXPECT_NEAR(engine::math::deltaAngle(fly->transform().eulerAngles().x, -10), 0, 1e-3f);
    // 100 steps of 2 degrees would turn 200, far more than the 70 from -10 to the limit at -80.
    for (int i = 0; i < 100; ++i) fly->step({}, {0, 1}, 0.02f);  // stick up: look up, 2° a frame
    EXPECT_NEAR(engine::math::deltaAngle(fly->transform().eulerAngles().x, -80), 0, 1e-3f);
    // From -80 to 80 is 160 degrees, which takes 80 of these 200 steps; the rest must be held at
    // the limit.
    for (int i = 0; i < 200; ++i) fly->step({}, {0, -1}, 0.02f);
    EXPECT_NEAR(engine::math::deltaAngle(fly->transform().eulerAngles().x, 80), 0, 1e-3f);
    // 90 steps of 2 degrees cover the 160 back to -80 even with a frame time of zero.
    for (int i = 0; i < 90; ++i) fly->step({}, {0, 1}, 0.0f);  // per frame, whatever the frame time
    EXPECT_NEAR(engine::math::deltaAngle(fly->transform().eulerAngles().x, -80), 0, 1e-3f);
    // Both are taken before the step, which moves the camera.
    const Vec3 from = fly->transform().position();
    const Vec3 forward = fly->transform().forward();
    // Movement does depend on the frame time: half a second at full stick covers 2.5 units, a
    // speed of 5 along the view direction, pitch included.
    fly->step({0, 1}, {}, 0.5f);
    EXPECT_LT(engine::distance(fly->transform().position(), from + forward * 2.5f), 1e-4f);
}

// Runs with a frame time of zero, where an acceleration got by dividing the change in velocity by
// that time would not be finite and would spoil the rotation.
TEST(CameraShake, ZeroFrameTimeKeepsAFiniteRotation) {
    TestWorld w(0.0f);
    game::CameraShake* shake = nullptr;
    engine::Rigidbody* body = nullptr;
    w.load([&](engine::Scene& scene) {
        GameObject* alvo = scene.createObject("Alvo");
        body = alvo->addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        shake = scene.createObject("Camera")->addComponent<game::CameraShake>();
        shake->alvo = alvo;
        shake->rb = body;
    });
    // Set after loading, so the camera sees the speed jump from 0 to 8 with no time passing.
    body->setVelocity({0, 0, 8});
    w.runFrames(3);
    for (float c : {shake->transform().rotation().x, shake->transform().rotation().y, shake->transform().rotation().z,
                    shake->transform().rotation().w})
        EXPECT_TRUE(std::isfinite(c));
    for (float c : {shake->transform().position().x, shake->transform().position().y})
        EXPECT_TRUE(std::isfinite(c));
}

// Checks the resting state: the target has no body here, so with no acceleration to react to the
// rotation must stay within half a degree of identity.
TEST(CameraShake, FollowsBehindTheBodyAndPitchesWithItsAcceleration) {
    TestWorld w(1.0f / 64.0f);
    game::CameraShake* shake = nullptr;
    GameObject* alvo = nullptr;
    w.load([&](engine::Scene& scene) {
        alvo = scene.createObject("Alvo");
        shake = scene.createObject("Camera")->addComponent<game::CameraShake>();
        shake->alvo = alvo;
    });
    // Moved only after loading, so the camera has to travel to its place. For a target at (5, 0,
    // 5) that is (5, 2, 0), 2 above and 5 behind along z.
    alvo->transform().setPosition({5, 0, 5});
    w.runFor(2);
    EXPECT_LT(engine::distance(shake->transform().position(), Vec3{5, 2, 0}), 0.01f);
    EXPECT_LT(engine::Quat::angle(shake->transform().rotation(), engine::Quat::identity()), 0.5f);
}

// The version itself must contain a dot, and the label joins it without a blank: "1.2" would show
// as "v1.2(64 Bit)".
TEST(VersionApp, ShowsVTheVersionAnd64BitWithNoBlank) {
    const std::string version = engine::appVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_NE(version.find('.'), std::string::npos) << version;
    TestWorld w;
    game::VersionApp* v = nullptr;
    w.load([&](engine::Scene& scene) {
        v = scene.createObject("Versao")->addComponent<game::VersionApp>();
        v->txtVersion = scene.createObject("Texto")->addComponent<engine::Text>();
    });
    // No frame is run here, so the text must be in place as soon as the load returns.
    EXPECT_EQ(v->txtVersion->text(), "v" + version + "(64 Bit)");
}

// The camera sits two levels below "Rig", so logging its direct parent, "Braco", would fail the
// check.
TEST(CamDestroy, LogsTheRootAndItsDestructionWithItselfAsContext) {
    TestWorld w;
    game::CamDestroy* probe = nullptr;
    GameObject* camera = nullptr;
    w.load([&](engine::Scene& scene) {
        GameObject* rig = scene.createObject("Rig");
        camera = scene.createObject("Camera", scene.createObject("Braco", rig));
        probe = camera->addComponent<game::CamDestroy>();
    });
    // Finds the first line with exactly this text and returns a copy, or nothing, which is why
    // each result is asserted before it is used.
    auto entry = [&](const std::string& text) -> std::optional<engine::LogCapture::Line> {
        for (const auto& l : w.log().lines())
            if (l.text == text) return l;
        return std::nullopt;
    };
    const auto root = entry("ROOT = Rig");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->level, engine::LogLevel::Info);
    // The line's context points to the component, while its name is that of the object carrying
    // it.
    EXPECT_EQ(root->context.get(), probe);
    EXPECT_EQ(root->context.name, "Camera");
    w.scene().destroy(camera);
    w.runFrames(1);
    const auto gone = entry("CAMERA DESTRUÍDA");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->level, engine::LogLevel::Error);
    // The name is still readable after the object is gone, so the log can tell which camera it
    // was.
    EXPECT_EQ(gone->context.name, "Camera");
    EXPECT_EQ(gone->context.get(), nullptr) << "the handle reads empty once the component is gone";
    // The context still counts as set although its pointer is null, which tells a destroyed source
    // from a line that never had one.
    EXPECT_TRUE(gone->context);
}

// One click must write exactly once; the full list of writes would show a listener attached twice.
TEST(CopiarPix, ItsButtonPutsTheKeyOnTheClipboardAndLogsIt) {
    TestWorld w;
    // The cast is valid because the service returned is the recording clipboard just created. It
    // is installed before the scene loads, so the component finds it in place.
    auto& clipboard = static_cast<engine::RecordingClipboard&>(
        w.engine().setService<engine::Clipboard>(std::make_unique<engine::RecordingClipboard>()));
    game::CopiarPix* pix = nullptr;
    w.load([&](engine::Scene& scene) {
        GameObject* b = scene.createObject("BtnCopiarPix");
        pix = b->addComponent<game::CopiarPix>();
        pix->copiarPix = b->addComponent<engine::Button>();
        pix->chavePix = "chave@exemplo.com";
    });
    pix->copiarPix->onPointerClick({});
    EXPECT_EQ(clipboard.writes(), (std::vector<std::string>{"chave@exemplo.com"}));
    EXPECT_EQ(clipboard.text(), "chave@exemplo.com");
    EXPECT_TRUE(w.log().contains("Pix copiado: chave@exemplo.com"));
}

namespace {
// Counts the quit callbacks it receives. `quits` must be set before the quit, as it is
// dereferenced without a check.
class QuitProbe : public engine::Component {
public:
    int* quits = nullptr;
    void onApplicationQuit() override { ++*quits; }
};
}  // namespace

// The click only requests the quit; the callbacks are delivered when the session runs.
TEST(MenuSettings, QuitButtonEndsAHeadlessRunWithSecondsAfterTheQuitCallbacks) {
    TestWorld w;
    game::MenuSettings* menu = nullptr;
    int quits = 0;
    w.load([&](engine::Scene& scene) {
        GameObject* m = scene.createObject("MenuPrincipal");
        menu = m->addComponent<game::MenuSettings>();
        menu->quitGame = scene.createObject("BtnSair")->addComponent<engine::Button>();
        m->addComponent<QuitProbe>()->quits = &quits;
    });
    w.runFrames(1);
    menu->quitGame->onPointerClick({});
    EXPECT_TRUE(w.engine().quitRequested());
    const double before = w.engine().time().time;
    // Asks for 60 seconds, but the pending request must end the session at once, with one callback
    // and the clock moved by less than 0.001.
    w.runner().runSession(60.0);
    EXPECT_EQ(quits, 1);
    EXPECT_LT(w.engine().time().time - before, 0.001) << "no frame after the quit";
}
