/*
 * Drives the platform overlay from both sides: the tests ask the picker or the ad service for
 * something, run frames so the overlay takes up the new state, and then read its panels, labels
 * and buttons. Input goes the other way, as invoking a button's onClick reaches the picker or the
 * ad, whose callback writes a local of the test. Widgets are therefore read after runFrames, not
 * straight after the request. The last test checks which layer a raycast hits where several
 * overlap.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/ui/PlatformOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/platform/ui/ShownEntries.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// The three pointers own nothing: the engine holds the two services and the scene holds the
// overlay, so they are good only while world lives.
struct OverlayWorld {
    TestWorld world;
    TempDir home;
    DesktopFilePicker* picker = nullptr;
    SimulatedAdService* ads = nullptr;
    PlatformOverlay* overlay = nullptr;

    OverlayWorld() {
        // setService hands back the interface type; the cast to the concrete class holds because
        // the object was made as that class in the same statement. Both services are in place
        // before the scene with the overlay loads.
        picker = static_cast<DesktopFilePicker*>(&world.engine().setService<FilePicker>(
            std::make_unique<DesktopFilePicker>(world.engine(), home.path())));
        ads = static_cast<SimulatedAdService*>(
            &world.engine().setService<AdService>(std::make_unique<SimulatedAdService>(world.engine())));
        world.load([this](Scene& s) { overlay = s.createObject("Platform")->addComponent<PlatformOverlay>(); });
        world.runFrames(1);
    }
    // Buttons that are not active in the hierarchy are skipped, so spare entry slots do not appear
    // in the result.
    std::vector<std::string> shownEntries() const { return overlay_test::shownEntries(*overlay->fileBrowser()); }
};

}  // namespace

TEST(PlatformOverlay, FileBrowserPanelFollowsThePicker) {
    OverlayWorld w;
    ASSERT_TRUE(Files::writeAllText(w.home / "profile.png", "x"));
    // The one entry that is not an image; it must be missing from the listing below, while the
    // folder stays in it.
    ASSERT_TRUE(Files::writeAllText(w.home / "song.mp3", "x"));
    std::filesystem::create_directories(w.home / "Fotos");
    ASSERT_TRUE(Files::writeAllText(w.home / "Fotos" / "truck.jpg", "x"));
    EXPECT_FALSE(w.overlay->browserPanel()->activeSelf());

    // The start value differs from a path and from nullopt, so a callback that never ran cannot
    // pass for an answer.
    std::optional<std::string> answer = "unset";
    w.picker->pickFile(FilePicker::imageKind, [&](const std::optional<std::string>& p) { answer = p; });
    w.world.runFrames(1);
    ASSERT_TRUE(w.overlay->browserPanel()->activeSelf());
    EXPECT_EQ(w.overlay->folderLabel()->text(), w.home.path().string());
    EXPECT_EQ(w.shownEntries(), (std::vector<std::string>{"Fotos/", "profile.png"}));

    // Button indices follow the order of the shown entries: 0 is "Fotos/", 1 is "profile.png".
    w.overlay->entryButtons()[0]->onClick.invoke();  // into Fotos
    w.world.runFrames(1);
    EXPECT_EQ(w.shownEntries(), (std::vector<std::string>{"truck.jpg"}));
    w.overlay->upButton()->onClick.invoke();
    w.world.runFrames(1);
    EXPECT_EQ(w.shownEntries(), (std::vector<std::string>{"Fotos/", "profile.png"}));
    w.overlay->entryButtons()[1]->onClick.invoke();
    w.world.runFrames(1);
    EXPECT_EQ(answer, (w.home / "profile.png").string());
    EXPECT_FALSE(w.overlay->browserPanel()->activeSelf());

    // The picker takes a new request once the first is answered. answer still holds the path of
    // profile.png here, so only a callback run by the cancel button can turn it into nullopt.
    w.picker->pickFile("", [&](const std::optional<std::string>& p) { answer = p; });
    w.world.runFrames(1);
    w.overlay->cancelButton()->onClick.invoke();
    w.world.runFrames(1);
    EXPECT_EQ(answer, std::nullopt);
}

TEST(PlatformOverlay, AdPlaceholderCountdownAndBannerStrip) {
    OverlayWorld w;
    auto banner = w.ads->createBanner("banner-unit", AdSize::Banner, AdPosition::Top);
    banner->load();
    w.world.runFrames(2);
    EXPECT_TRUE(w.overlay->bannerStrip()->activeSelf());

    std::shared_ptr<RewardedAd> ad;
    w.ads->loadRewarded("r", [&](std::shared_ptr<RewardedAd> a, const std::string&) { ad = a; });
    w.world.runFrames(1);
    // The ad arrives through the callback by the end of one frame; the assertion stops the test
    // before a null ad is used.
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->show([&](const AdReward&) { ++rewards; });
    w.world.runFrames(1);
    ASSERT_TRUE(w.overlay->placeholderPanel()->activeSelf());
    EXPECT_FALSE(w.overlay->bannerStrip()->activeSelf()) << "the placeholder covers the screen";
    EXPECT_EQ(w.overlay->countdownLabel()->text(), "5");
    // Full screen on a screen of any shape, so nothing of the game below can be pressed.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{3840, 1080}, Vec2{720, 2560}}) {
        // No frame runs between the new size and the read, so the rectangle has to follow the
        // screen size at once.
        w.world.scene().system<EventSystem>().setScreenSize(size);
        EXPECT_EQ(w.overlay->placeholderPanel()->getComponent<RectTransform>()->screenRect(), Rect(0, 0, size.x, size.y));
    }
    w.world.scene().system<EventSystem>().setScreenSize({1280, 720});
    w.world.runFor(SimulatedAdService::placeholderSeconds);
    EXPECT_EQ(w.overlay->countdownLabel()->text(), "Reward earned - close");
    w.overlay->closeButton()->onClick.invoke();
    w.world.runFrames(2);
    // Read only after the close, so this fixes the total at one reward, not the moment it is
    // granted.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(w.overlay->placeholderPanel()->activeSelf());
    banner->destroy();
    w.world.runFrames(1);
    EXPECT_FALSE(w.overlay->bannerStrip()->activeSelf());
}

TEST(PlatformOverlay, WidgetsDestroyedByTheSceneLeaveItIdle) {
    OverlayWorld w;
    w.picker->pickFile("", [](const std::optional<std::string>&) {});
    w.world.runFrames(1);
    ASSERT_TRUE(w.overlay->browserPanel()->activeSelf());
    w.world.scene().destroy(w.overlay->browserPanel());
    // A destroyed object lasts until its frame ends, so the second frame is the one in which the
    // overlay updates without its panel.
    w.world.runFrames(2);  // must not touch the destroyed panel
    EXPECT_EQ(w.overlay->browserPanel(), nullptr);
    // The button list keeps its slots after the panel is gone and gives null for them; front()
    // relies on there being at least one.
    EXPECT_EQ(w.overlay->entryButtons().front(), nullptr);
}

TEST(PlatformOverlay, BrowserLiesOverTheBannerAndThePlaceholderOverBoth) {
    OverlayWorld w;
    auto banner = w.ads->createBanner("banner-unit", AdSize::Banner, AdPosition::Top);
    banner->load();
    w.picker->pickFile("", [](const std::optional<std::string>&) {});
    w.world.runFrames(2);
    ASSERT_TRUE(w.overlay->bannerStrip()->activeSelf());
    EventSystem& events = w.world.scene().system<EventSystem>();
    // The folder line at the top of the browser's window lies under the banner strip's place.
    const Vec2 folder = EventSystem::centerOf(*w.overlay->folderLabel());
    // The point must lie within both the strip and the browser, otherwise the raycast would say
    // nothing about which is on top.
    ASSERT_TRUE(w.overlay->bannerStrip()->getComponent<RectTransform>()->containsScreenPoint(folder));
    GameObject* hit = events.raycast(folder);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isChildOf(*w.overlay->browserPanel()));

    std::shared_ptr<InterstitialAd> ad;
    w.ads->loadInterstitial("i", [&](std::shared_ptr<InterstitialAd> a, const std::string&) { ad = a; });
    w.world.runFrames(1);
    ASSERT_TRUE(ad);
    ad->show();
    w.world.runFrames(1);
    hit = events.raycast(folder);
    ASSERT_TRUE(hit);
    // The same point now has three layers over it. The hit may be the placeholder panel itself or
    // something inside it, so both are accepted.
    EXPECT_TRUE(hit == w.overlay->placeholderPanel() || hit->isChildOf(*w.overlay->placeholderPanel()));
}
