/*
 * Presses the buttons of the download panel and the music player and checks the status texts,
 * files and log that follow. Each builder installs the services its component needs, wires the
 * widgets by hand and runs one frame so the component can start before a test touches it.
 * Downloads and song loading finish later, so tests wait with runUntil, for baixando to fall in
 * one case and for a final status text in the other. Requests go to a loopback server, and the
 * file picker gives answers queued beforehand.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioLoader.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequests.h"
#include "game/mods/DownloadURL.h"
#include "game/mods/Vkmp3.h"
#include "tests/common/SoundFiles.h"
#include "tests/common/LoopbackServer.h"
#include "tests/game/mods/ModsFixture.h"

using namespace mods_test;

namespace {

struct Download {
    engine::Ref<game::DownloadURL> panel;
    engine::Ref<engine::InputField> link;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> status;
};

Download buildDownload(ModsWorld& w, const std::string& url) {
    w.engine().setService<engine::WebRequests>(std::make_unique<engine::WebRequests>(w.engine()));
    Download d;
    w.load([&](engine::Scene& s) {
        auto& o = ModsWorld::object(s, "Download");
        auto* panel = o.addComponent<game::DownloadURL>();
        panel->inputFieldLink = &ModsWorld::widget<engine::InputField>(s, "Link", &o);
        panel->botaoDownload = &ModsWorld::widget<engine::Button>(s, "Baixar", &o);
        panel->textoStatus = &ModsWorld::widget<engine::Text>(s, "Status", &o);
        panel->url = url;
        d = {panel, panel->inputFieldLink, panel->botaoDownload, panel->textoStatus};
    });
    w.runFrames(1);
    return d;
}

std::vector<fs::path> zipsInMods(ModsWorld& w) { return engine::Files::listFiles(w.data("Mods"), "*.zip"); }

}  // namespace

TEST(DownloadURL, DownloadsOneArchiveIntoMods) {
    testing_support::LoopbackServer server;
    ModsWorld w;
    auto d = buildDownload(w, server.url("/ok"));
    // Three blanks count as no link, so nothing starts and baixando stays false.
    d.link->setText("   ");
    d.button->onClick.invoke();
    EXPECT_EQ(d.status->text(), "❌ Por favor, insira um link válido.");
    EXPECT_FALSE(d.panel->baixando());

    // The link only has to be non-blank: the request goes to panel->url, so this text still brings
    // the server's hello.
    d.link->setText("anything at all");
    d.button->onClick.invoke();
    d.button->onClick.invoke();  // ignored while the first download runs
    ASSERT_TRUE(w.runUntil([&] { return !d.panel->baixando(); }, 1e5));
    auto zips = zipsInMods(w);
    ASSERT_EQ(zips.size(), 1u);
    auto name = engine::Files::fileName(zips[0]);
    // The 17 characters of prefix, 36 in between and 4 of extension make 57; the middle part is
    // checked for its length alone.
    EXPECT_EQ(name.size(), std::string("downloaded_model_.zip").size() + 36) << name;
    EXPECT_EQ(name.rfind("downloaded_model_", 0), 0u);
    EXPECT_EQ(engine::Files::readAllText(zips[0]).valueOr(""), "hello");
    EXPECT_TRUE(w.log().contains("No zip files found. Downloading..."));
    EXPECT_TRUE(w.log().contains("Zip file downloaded."));
    EXPECT_EQ(w.log().count("Start downloading Zip file..."), 1);

    // With an archive already in the folder the press reports it and starts no download, so there
    // is still one file.
    d.button->onClick.invoke();
    w.runFrames(2);
    EXPECT_TRUE(w.log().contains("Found 1 zip files."));
    EXPECT_EQ(zipsInMods(w).size(), 1u);
}

TEST(DownloadURL, FailedDownloadIsLoggedAndWritesNothing) {
    testing_support::LoopbackServer server;
    ModsWorld w;
    auto d = buildDownload(w, server.url("/missing"));
    fs::remove_all(w.data("Mods"));  // created first when missing
    d.link->setText("x");
    d.button->onClick.invoke();
    ASSERT_TRUE(w.runUntil([&] { return !d.panel->baixando(); }, 1e5));
    EXPECT_TRUE(engine::Files::isFolder(w.data("Mods")));
    EXPECT_TRUE(zipsInMods(w).empty());
    EXPECT_FALSE(w.log().contains("Zip file downloaded."));
    bool error = false;
    for (auto& l : w.log().lines()) error |= l.level == engine::LogLevel::Error;
    EXPECT_TRUE(error);
}

namespace {

struct Player {
    engine::Ref<game::Vkmp3> vk;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> pick, play, pause;
    engine::Ref<engine::Slider> volume;
};

Player buildPlayer(ModsWorld& w) {
    w.engine().setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(w.engine()));
    w.engine().setService<engine::AudioLoader>(std::make_unique<engine::AudioLoader>(w.engine()));
    Player p;
    w.load([&](engine::Scene& s) {
        auto& o = ModsWorld::object(s, "Musica");
        auto* vk = o.addComponent<game::Vkmp3>();
        vk->audioSource = o.addComponent<engine::AudioSource>();
        // Set before the first frame, because the slider takes its starting value from the source
        // when the component starts.
        vk->audioSource->setVolume(0.25f);
        vk->fileBrowserButton = &ModsWorld::widget<engine::Button>(s, "Escolher", &o);
        vk->playButton = &ModsWorld::widget<engine::Button>(s, "Play", &o);
        vk->pauseButton = &ModsWorld::widget<engine::Button>(s, "Pause", &o);
        vk->volumeSlider = &ModsWorld::widget<engine::Slider>(s, "Volume", &o);
        vk->statusText = &ModsWorld::widget<engine::Text>(s, "Status", &o);
        p = {vk, vk->audioSource, vk->statusText, vk->fileBrowserButton, vk->playButton, vk->pauseButton,
             vk->volumeSlider};
    });
    w.runFrames(1);
    return p;
}

// The answer is queued before the click that consumes it, and nullopt plays a cancelled dialog.
// The dash marks the status as not yet written, so the wait goes on until the text is neither the
// dash nor the loading message. A wait that runs out is not reported here; the caller's check of
// the text shows it.
void pickSong(ModsWorld& w, Player& p, std::optional<std::string> path) {
    p.status->setText("-");
    w.picker().pushAnswer(std::move(path));
    p.pick->onClick.invoke();
    w.runUntil([&] { return p.status->text() != "-" && p.status->text() != "Carregando MP3..."; }, 1e5);
}

}  // namespace

TEST(Vkmp3, PicksPlaysPausesAndResumes) {
    ModsWorld w;
    auto p = buildPlayer(w);
    EXPECT_FLOAT_EQ(p.volume->value(), 0.25f);
    p.volume->setValue(0.75f);
    EXPECT_FLOAT_EQ(p.source->volume(), 0.75f);

    p.play->onClick.invoke();  // no song yet: nothing happens
    EXPECT_FALSE(p.source->isPlaying());

    auto clip = testing_support::tone(3.0);
    auto bytes = testing_support::mp3Bytes(*clip, w.data("scratch"));
    // If no MP3 bytes could be made, WAV bytes go under the .mp3 name and the test carries on with
    // them.
    if (bytes.empty()) bytes = testing_support::wavBytes(*clip);
    writeFile(w.data("music/song.mp3"), bytes);
    // Same bytes as song.mp3, so the refusal below can only come from the upper-case extension.
    // Where file names ignore case both writes hit one file, which changes nothing.
    writeFile(w.data("music/song.MP3"), bytes);
    writeFile(w.data("music/broken.mp3"), std::string("not audio"));

    // The order counts: the valid song comes last, so it is playing when the pause steps begin.
    struct Row {
        std::optional<std::string> path;
        std::string status;
    } rows[] = {
        {std::nullopt, "Nenhum arquivo selecionado."},
        {(w.data("music/song.MP3")).string(), "Selecione apenas arquivos MP3!"},
        {(w.data("music/song.mp3")).string(), "Tocando: song.mp3"},
    };
    for (auto& r : rows) {
        pickSong(w, p, r.path);
        EXPECT_EQ(p.status->text(), r.status) << r.path.value_or("<cancel>");
    }
    EXPECT_TRUE(p.source->isPlaying());
    p.pause->onClick.invoke();
    EXPECT_FALSE(p.source->isPlaying());
    // The position must not move during ten paused frames, and it is then the mark that resumed
    // playback has to pass.
    double at = p.source->time();
    w.runFrames(10);
    EXPECT_DOUBLE_EQ(p.source->time(), at);
    p.play->onClick.invoke();
    EXPECT_TRUE(p.source->isPlaying());
    w.runFrames(10);
    EXPECT_GT(p.source->time(), at);

    pickSong(w, p, w.data("music/broken.mp3").string());
    EXPECT_EQ(p.status->text().rfind("Erro ao carregar MP3: ", 0), 0u) << p.status->text();
    EXPECT_FALSE(w.log().contains("file://"));
}
