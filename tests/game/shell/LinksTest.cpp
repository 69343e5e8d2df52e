/*
 * Presses the link buttons and then calls abrirURL directly, with a recording browser registered
 * as the WebBrowser service in place of a real one. The recorder keeps opened and refused
 * addresses in separate lists, which the test reads once at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/RecordingWebBrowser.h"
#include "engine/ui/Button.h"
#include "game/shell/OpenBrowserURL.h"
#include "tests/game/shell/ShellWorld.h"

using shell_test::ShellWorld;

TEST(OpenBrowserURL, ButtonsOpenTheirAddressesAndOnlyWebAddressesAreOpened) {
    ShellWorld w;
    auto& browser = w.engine().setService<engine::WebBrowser>(std::make_unique<engine::RecordingWebBrowser>());
    auto& recorder = static_cast<engine::RecordingWebBrowser&>(browser);
    game::OpenBrowserURL* links = nullptr;
    engine::Button *site1 = nullptr, *site2 = nullptr, *video = nullptr;
    w.load([&](engine::Scene& scene) {
        site1 = scene.createObject("Site1")->addComponent<engine::Button>();
        site2 = scene.createObject("Site2")->addComponent<engine::Button>();
        video = scene.createObject("Video")->addComponent<engine::Button>();
        links = scene.createObject("GameShell")->addComponent<game::OpenBrowserURL>();
        links->website = "https://mods.example/";
        links->videoMods = "http://video.example/tutorial";
        links->openWebSite = {site1, site2};
        links->videoTutorial = {video};
    });
    w.runFrames(1);
    site1->onPointerClick({});
    site2->onPointerClick({});
    video->onPointerClick({});
    links->abrirURL("file:///etc/passwd");
    links->abrirURL("javascript:alert(1)");
    links->abrirURL("https://x.example/a b");
    // The list is compared in press order: both site buttons share `website`, so its address comes
    // twice before the video's.
    EXPECT_EQ(recorder.opened(), (std::vector<std::string>{"https://mods.example/", "https://mods.example/",
                                                           "http://video.example/tutorial"}));
    EXPECT_EQ(recorder.refused().size(), 3u);
}
