/*
 * Covers what the player sees at launch: the loading slideshow and its routing to a menu, the
 * picture carousel, the progress bar and the button that toggles a panel. Startup builds the
 * loading scene with the menus under a hidden canvas, and a test stores the profile flag before
 * loading because the routing depends on it. Most checks move the clock to a chosen time and
 * compare the picture, fill or panel shown then. The expected times allow for waits that end on
 * whole frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/shell/AtivarMenu.h"
#include "game/shell/CarouselImagens.h"
#include "game/shell/Carregamento.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/LoadingBar.h"
#include "tests/game/shell/ShellWorld.h"

using engine::GameObject;
using shell_test::ShellWorld;

namespace {
// The sprites look alike but are separate objects, which is enough because the tests compare
// pointers and not pixels.
std::vector<std::shared_ptr<engine::Sprite>> pictures(size_t n) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (size_t i = 0; i < n; ++i) out.push_back(engine::Sprite::create(std::make_shared<engine::Texture>(2, 2)));
    return out;
}

struct Startup {
    // `routerFirst`: Carregamento is added before the profile and the menu records it routes with.
    Startup(size_t n, bool first = false) : imagens(pictures(n)), routerFirst(first) {}
    std::vector<std::shared_ptr<engine::Sprite>> imagens;
    bool routerFirst;
    game::Carregamento* carregamento = nullptr;
    game::CreateProfile* profile = nullptr;
    engine::Image* image = nullptr;
    GameObject *loading = nullptr, *canvasMenu = nullptr, *menuPrincipal = nullptr, *createProfile = nullptr,
               *languageMenu = nullptr;

    engine::Engine::SceneBuilder builder() {
        return [this](engine::Scene& scene) {
            GameObject* shell = scene.createObject("GameShell");
            // Only the moment of adding differs between the two orders; the fields are filled in
            // at the end of the builder for both.
            if (routerFirst) carregamento = shell->addComponent<game::Carregamento>();
            GameObject* records = scene.createObject("HUD");
            auto* hud = records->addComponent<game::HUDGame>();
            auto* menu = records->addComponent<game::HudMenu>();
            loading = scene.createObject("Loading");
            loading->setActive(false);
            canvasMenu = scene.createObject("CanvasMenu");
            canvasMenu->setActive(false);
            // The three menus are children of the hidden canvas. activeSelf() reports an object's
            // own flag, so the tests can check each menu's flag separately from the canvas.
            menuPrincipal = scene.createObject("MenuPrincipal", canvasMenu);
            createProfile = scene.createObject("CreateProfile", canvasMenu);
            languageMenu = scene.createObject("LanguageMenu", canvasMenu);
            hud->loading = loading;
            menu->canvasMenu = canvasMenu;
            menu->menuPrincipal = menuPrincipal;
            menu->createProfile = createProfile;
            menu->languageMenu = languageMenu;
            image = scene.createObject("Image")->addComponent<engine::Image>();
            profile = shell->addComponent<game::CreateProfile>();
            if (!routerFirst) carregamento = shell->addComponent<game::Carregamento>();
            carregamento->imagens = imagens;
            carregamento->image = image;
            carregamento->hudGame = hud;
            carregamento->hudMenu = menu;
            carregamento->profile = profile;
        };
    }
    size_t shown() const {
        for (size_t i = 0; i < imagens.size(); ++i)
            if (image->sprite() == imagens[i]) return i;
        // No match gives the largest size_t, which cannot equal a valid picture index.
        return size_t(-1);
    }
};
}  // namespace

// The slideshow starts with the scene, at time 0; frame k of 1/64 s ends at k/64 s.
TEST(Carregamento, SlideshowTimingOverZeroToFourPictures) {
    struct Row {
        size_t pictures;
        std::vector<std::pair<double, size_t>> expected;  // (time, picture shown) while the screen is up
        double closesAt;                                   // seconds after the start
    };
    // With n pictures there are n - 1 holds that share ten seconds: one of 10 s, two of 5 s, three
    // of 10/3 s. With none or one there is no hold and the screen closes at once.
    const Row rows[] = {
        {0, {}, 0},
        {1, {}, 0},
        {2, {{0.0, 0}, {9.9, 0}}, 10},
        {3, {{0.0, 0}, {4.9, 0}, {5.05, 1}, {9.9, 1}}, 10},
        {4, {{0.0, 0}, {3.3, 0}, {3.35, 1}, {6.6, 1}, {6.7, 2}, {9.9, 2}}, 10},
    };
    for (const Row& row : rows) {
        ShellWorld w;
        Startup s(row.pictures);
        w.load(s.builder());
        const double start = 0;
        for (auto [t, picture] : row.expected) {
            // Times in the table are absolute, so the time already run is subtracted; the rows
            // must therefore go forward. The entry at 0.0 checks the state before a frame has run.
            w.runFor(start + t - w.engine().time().time);
            EXPECT_TRUE(s.loading->activeSelf()) << row.pictures << " pictures at " << t;
            EXPECT_EQ(s.shown(), picture) << row.pictures << " pictures at " << t;
        }
        // Each hold ends on a frame boundary, so three holds of 10/3 s end a few frames past 10 s.
        w.runFor(start + row.closesAt + 0.05 - w.engine().time().time);
        // For four pictures a hold of 10/3 s takes 214 frames, or 3.34375 s, so three end at
        // 10.03125 s. The 0.05 s allowance covers that.
        EXPECT_FALSE(s.loading->activeSelf()) << row.pictures << " pictures";
        // The last picture is put in place as the screen closes.
        if (row.pictures > 0) {
            EXPECT_EQ(s.shown(), row.pictures - 1) << row.pictures << " pictures";
        }
        EXPECT_TRUE(s.canvasMenu->activeSelf()) << row.pictures << " pictures";
    }
}

TEST(Carregamento, ScreenIsUpForTenSecondsAndRoutesAtTheEnd) {
    ShellWorld w;
    Startup s(3);
    w.load(s.builder());
    w.runFrames(1);
    EXPECT_TRUE(s.loading->activeSelf());
    EXPECT_FALSE(s.canvasMenu->activeSelf());
    // Just before the ten seconds are up, the canvas must still be hidden: routing waits for the
    // slideshow's end.
    w.runFor(9.95 - w.engine().time().time);
    EXPECT_TRUE(s.loading->activeSelf());
    EXPECT_FALSE(s.canvasMenu->activeSelf());
    w.runFor(0.06);
    EXPECT_FALSE(s.loading->activeSelf());
    EXPECT_TRUE(s.canvasMenu->activeSelf());
}

TEST(Carregamento, RoutingByStoredProfileFlag) {
    struct Row {
        const char* what;
        std::optional<int> stored;
        bool mainMenu;
    };
    // Only a stored 1 counts as a created profile. An absent flag and the value 2 both lead to the
    // profile and language panels.
    const Row rows[] = {{"absent", std::nullopt, false}, {"0", 0, false}, {"1", 1, true}, {"2", 2, false}};
    for (const Row& row : rows) {
        ShellWorld w;
        // Stored before the load, because the profile reads the flag when the scene starts;
        // nothing is written for the absent row.
        if (row.stored) w.store().setInt("ProfileCreate", *row.stored);
        Startup s(3);
        w.load(s.builder());
        w.runFor(10.1);
        EXPECT_TRUE(s.canvasMenu->activeSelf()) << row.what;
        EXPECT_EQ(s.menuPrincipal->activeSelf(), row.mainMenu) << row.what;
        EXPECT_EQ(s.createProfile->activeSelf(), !row.mainMenu) << row.what;
        EXPECT_EQ(s.languageMenu->activeSelf(), !row.mainMenu) << row.what;
    }
}

// With fewer than two pictures there is no hold: the routing still reads the stored profile, whichever order
// the scene added the components in.
TEST(Carregamento, RoutingWithoutAHoldReadsTheLoadedProfileInEitherOrder) {
    // Without a hold the routing comes right at the start, when a profile added after Carregamento
    // might not have read its flag yet. All eight combinations are run to show that the order of
    // adding does not matter.
    for (size_t n : {0u, 1u})
        for (bool routerFirst : {true, false})
            for (bool created : {true, false}) {
                SCOPED_TRACE(std::to_string(n) + " pictures, Carregamento added " +
                             (routerFirst ? "first" : "last") + (created ? ", profile created" : ", first run"));
                ShellWorld w;
                if (created) w.store().setInt("ProfileCreate", 1);
                Startup s(n, routerFirst);
                w.load(s.builder());
                // A few frames are enough here, since there is no slideshow to wait for.
                w.runFor(0.05);
                EXPECT_FALSE(s.loading->activeSelf());
                EXPECT_TRUE(s.canvasMenu->activeSelf());
                EXPECT_EQ(s.menuPrincipal->activeSelf(), created);
                EXPECT_EQ(s.createProfile->activeSelf(), !created);
                EXPECT_EQ(s.languageMenu->activeSelf(), !created);
            }
}

TEST(Carregamento, LoadingMenuShowsTheScreenWithoutTouchingTheMenus) {
    ShellWorld w;
    w.store().setInt("ProfileCreate", 1);
    Startup s(3);
    w.load(s.builder());
    w.runFor(10.1);
    // Confirms that the start-up routing opened the main menu, so that hiding it below is a real
    // change.
    ASSERT_TRUE(s.menuPrincipal->activeSelf());
    // The player has moved on to another panel since.
    s.menuPrincipal->setActive(false);
    s.carregamento->loadingMenu();
    EXPECT_TRUE(s.loading->activeSelf());
    w.runFor(5);
    // A second run overlaps the first: the first to end closes the screen.
    s.carregamento->loadingMenu();
    // The first run reaches its ten seconds here while the second is only halfway, yet the screen
    // closes.
    w.runFor(5.05);
    EXPECT_FALSE(s.loading->activeSelf());
    // Now the second run ends as well. It finds the screen already closed and must not open it
    // again.
    w.runFor(5.05);
    EXPECT_FALSE(s.loading->activeSelf());
    // Routing again would have switched the main menu back on, since the stored flag is 1. The
    // other two panels have been off since start-up.
    EXPECT_FALSE(s.menuPrincipal->activeSelf());
    EXPECT_FALSE(s.createProfile->activeSelf());
    EXPECT_FALSE(s.languageMenu->activeSelf());
}

TEST(CarouselImagens, PagesOfFiveSecondsWithTheCurrentDotYellow) {
    ShellWorld w;
    auto imagens = pictures(5);
    game::CarouselImagens* carousel = nullptr;
    std::vector<engine::Image*> dots;
    w.load([&](engine::Scene& scene) {
        carousel = scene.createObject("GameShell")->addComponent<game::CarouselImagens>();
        carousel->imagens = imagens;
        carousel->image = scene.createObject("Image")->addComponent<engine::Image>();
        for (int i = 0; i < 5; ++i) {
            dots.push_back(scene.createObject("Dot")->addComponent<engine::Image>());
            carousel->imagePage.push_back(dots.back());
        }
    });
    // Checks the picture and all five dots, so a dot left yellow from the previous page is caught
    // too.
    auto expectPage = [&](int page, double at) {
        EXPECT_EQ(carousel->image->sprite(), imagens[size_t(page)]) << "at " << at;
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(dots[size_t(d)]->color, d == page ? game::CarouselImagens::currentDot
                                                         : game::CarouselImagens::otherDot)
                << "dot " << d << " at " << at;
    };
    w.runFrames(1);
    const struct {
        // Five pages of 5 s make a round of 25 s. At 45.1 s the second round is 20.1 s old, which
        // is page 4, and at 50.1 s the third has begun.
        double at;
        int page;
    } rows[] = {{0.1, 0}, {4.9, 0}, {5.1, 1}, {19.9, 3}, {20.1, 4}, {24.9, 4}, {25.1, 0}, {45.1, 4}, {50.1, 0}};
    for (auto row : rows) {
        ASSERT_GE(row.at, w.engine().time().time) << "rows go forward in time";
        w.runFor(row.at - w.engine().time().time);
        expectPage(row.page, row.at);
    }
    // expectPage compares against the class's own constants, so the actual colours are pinned
    // here. The last row left page 0 current, which makes dot 0 the yellow one.
    EXPECT_EQ(dots[0]->color, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(dots[1]->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(CarouselImagens, FewerThanFivePicturesAreSkippedWithALogLine) {
    ShellWorld w;
    auto imagens = pictures(2);
    game::CarouselImagens* carousel = nullptr;
    w.load([&](engine::Scene& scene) {
        carousel = scene.createObject("GameShell")->addComponent<game::CarouselImagens>();
        carousel->imagens = imagens;
        carousel->image = scene.createObject("Image")->addComponent<engine::Image>();
        // There is a single dot for five pages, so the carousel must also cope with a dot list
        // that is too short.
        carousel->imagePage.push_back(scene.createObject("Dot")->addComponent<engine::Image>());
    });
    // 12 s falls in page 2, from 10 s to 15 s, the first page without a picture.
    w.runFor(12);
    EXPECT_TRUE(w.log().contains("missing pages are skipped"));
    EXPECT_EQ(carousel->image->sprite(), imagens[1]);  // pages 2 to 4 leave picture 1 in place
    // 27 s is 2 s into the second round.
    w.runFor(15);
    EXPECT_EQ(carousel->image->sprite(), imagens[0]);  // the next run is back at page 0
}

namespace {
// A progress bar over its image; `maxBar` as the scene sets it.
struct BarScene {
    game::LoadingBar* bar = nullptr;
    engine::Image* image = nullptr;

    // Loads the scene at once, so the bar starts filling with the first frame the test runs.
    BarScene(ShellWorld& w, float maxBar = 100) {
        w.load([&](engine::Scene& scene) {
            image = scene.createObject("Bar")->addComponent<engine::Image>();
            bar = scene.createObject("GameShell")->addComponent<game::LoadingBar>();
            bar->bar = image;
            bar->maxBar = maxBar;
        });
    }
};
}  // namespace

TEST(LoadingBar, FillsInFiveSecondsStopsPastHundredAndRestartOnlyWhenStopped) {
    ShellWorld w;
    BarScene s(w);
    game::LoadingBar* bar = s.bar;
    engine::Image* image = s.image;
    // At a speed of 20 per second the progress is about 50 after 2.5 s, half of the maxBar of 100.
    w.runFor(2.5);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
    bar->iniciarLoading();  // still filling: nothing changes
    EXPECT_EQ(bar->speed, 20.0f);
    w.runFor(2.6);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(bar->speed, 0.0f);
    const float stoppedAt = bar->barProgress;
    // The bar stops only once its progress is above 100, not when it equals it, so it overshoots
    // by part of a frame's step. The image's fill still reads 1.
    EXPECT_GT(stoppedAt, 100.0f);
    w.runFor(1);
    EXPECT_EQ(bar->barProgress, stoppedAt);
    // Restores the speed but keeps the progress. Because that is already past 100, the bar stops
    // again within two frames instead of filling anew.
    bar->iniciarLoading();
    EXPECT_EQ(bar->speed, 20.0f);
    w.runFrames(2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(bar->speed, 0.0f);
}

TEST(LoadingBar, StopsAtTheConstantHundredWhateverMaxBarSays) {
    ShellWorld w;
    BarScene s(w, 200);
    game::LoadingBar* bar = s.bar;
    engine::Image* image = s.image;
    // Stopping at maxBar instead would have let the bar run for about these 10 s and fill
    // completely. It stops just past 100, and 100 of 200 is the half fill expected below.
    w.runFor(10);
    EXPECT_EQ(bar->speed, 0.0f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
}

TEST(AtivarMenu, PressesShowThenHideItsPanel) {
    ShellWorld w;
    engine::Button* button = nullptr;
    GameObject* panel = nullptr;
    w.load([&](engine::Scene& scene) {
        panel = scene.createObject("Panel");
        panel->setActive(false);
        GameObject* b = scene.createObject("Button");
        button = b->addComponent<engine::Button>();
        b->addComponent<game::AtivarMenu>()->menu = panel;
    });
    w.runFrames(1);
    // The panel starts hidden; the third press shows that the toggle carries on after a full
    // round.
    for (bool expected : {true, false, true}) {
        button->onPointerClick({});
        EXPECT_EQ(panel->activeSelf(), expected);
    }
}
