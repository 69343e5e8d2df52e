// The "settings" test scene in a real window on a private Xvfb display: the panel's toggles, pressed as a finger
// would, change what the renderer draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "apps/game/testscenes/SettingsScene.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/Button.h"
#include "engine/window/GameWindow.h"
#include "game/presentation/QualityMenu.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/Xvfb.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Frame {
    std::vector<uint8_t> rgba;  // top row first
    int sum(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        return p[0] + p[1] + p[2];
    }
};

class SettingsWindow {
public:
    SettingsWindow() : runner_(engine_, 1.0f / 64) {}

    bool open() {
        if (xvfb_.display().empty()) return false;
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        engine_.setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(dir_.path())));
        if (!window_.open({kWidth, kHeight, "settings"}, std::make_unique<engine::GLRenderer>())) return false;
        engine_.loadScene(buildSettingsTestScene);
        runner_.runFrames(2);
        quality_ = engine_.scene().findObjectOfType<game::QualityMenu>();
        return quality_ != nullptr;
    }
    game::QualityMenu& quality() { return *quality_; }
    // Opens the panel, turns the toggle on and closes the panel again, so the world is seen whole.
    void pick(engine::Toggle& toggle) {
        button("BtnConfiguracoes");
        toggle.setIsOn(true);
        button("GraphicsSettings/BtnFechar");
    }
    void button(const char* path) {
        engine_.scene().find("CanvasSettings")->findPath(path)->getComponent<engine::Button>()->onClick.invoke();
    }
    engine::Scene& scene() { return engine_.scene(); }

    Frame draw() {
        runner_.runFrames(1);
        window_.render(engine_.scene());
        int w = 0, h = 0;
        Frame f{window_.readPixels(w, h)};
        window_.present();
        return f;
    }

private:
    testing_support::Xvfb xvfb_{"800x600x24"};
    testing_support::TempDir dir_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_;
    engine::GameWindow window_;
    game::QualityMenu* quality_ = nullptr;
};

// Pixels of the road in the lower middle of the picture much darker in `b` than in `a`.
int darkened(const Frame& a, const Frame& b) {
    int n = 0;
    for (int y = kHeight / 2; y < kHeight; ++y)
        for (int x = kWidth / 3; x < kWidth * 2 / 3; ++x)
            if (b.sum(x, y) + 90 < a.sum(x, y)) ++n;
    return n;
}

// Pixels of the sky around the dark bar that are neither sky nor bar: the blend along its slanted edges.
int edgeBlend(const Frame& f) {
    const int sky = f.sum(4, 4);
    int n = 0;
    for (int y = 20; y < kHeight / 3; ++y)
        for (int x = 0; x < kWidth / 2; ++x) {
            const int s = f.sum(x, y);
            if (std::abs(s - sky) > 36 && s > 120) ++n;
        }
    return n;
}

}  // namespace

TEST(SettingsScene, PanelTogglesChangeThePicture) {
    SettingsWindow w;
    if (!w.open()) GTEST_SKIP() << "no Xvfb or no GL 3.3 window";
    game::QualityMenu& q = w.quality();
    q.renderScaleSlider->setValue(1);
    const Frame none = w.draw();

    w.pick(*q.shadowTypeToggles[1]);
    const Frame hard = w.draw();
    EXPECT_GT(darkened(none, hard), kWidth * kHeight / 100);  // the truck's shadow on the road
    w.pick(*q.shadowTypeToggles[0]);
    const Frame cleared = w.draw();
    EXPECT_LT(darkened(none, cleared), 10);

    const int stepped = edgeBlend(cleared);
    w.pick(*q.aaToggles[3]);
    const int smooth = edgeBlend(w.draw());
    EXPECT_GT(smooth, stepped * 3 + 20) << smooth << " against " << stepped;
}
