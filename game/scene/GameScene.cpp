/*
 * Brings the game up in two steps: installServices puts the services on the engine, then
 * buildGameScene builds each subsystem's part and joins them through wireScene. The services come
 * first because scene parts look them up while building; the traffic cars, for one, come out as an
 * empty list without the content library. The parts travel in one SceneParts value, filled in
 * dependency order.
 */
#include "game/scene/GameScene.h"

#include <memory>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/RecordingClipboard.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/SystemWebBrowser.h"
#include "engine/platform/WebRequests.h"
#include "engine/platform/ui/PlatformOverlay.h"
#include "game/presentation/HudMenu.h"
#include "game/scene/BuiltInContent.h"
#include "game/scene/SceneWiring.h"

namespace game {

// Can meet an engine that already has services: the clipboard, audio device and content library
// are kept if present, while the others are set anew on each call.
void installServices(engine::Engine& engine, const std::optional<std::string>& dataDir,
                     const std::optional<std::filesystem::path>& contentDir) {
    auto folder = std::make_unique<engine::DataFolder>(dataDir ? std::filesystem::path(*dataDir)
                                                              : engine::DataFolder::defaultRoot());
    // A failure here is only logged: the clean-up is skipped, and the services below are still set
    // up on the same folder path.
    if (auto made = folder->ensureExists(); !made)
        engine::Log::error("Cannot create the data folder: ", made.error());
    else
        // Left by saves killed part-way in an earlier run; nothing of this run is writing yet.
        engine::Files::removeStaleTemporaries(folder->root());
    // Copied before the move on the next line leaves folder empty; the settings store still needs
    // the path.
    const auto root = folder->root();
    engine.setService<engine::DataFolder>(std::move(folder));
    engine.setService<engine::SettingsStore>(
        std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(root)));
    engine.setService<engine::WebBrowser>(std::make_unique<engine::SystemWebBrowser>());
    // The window puts its own in place once it is open.
    if (!engine.service<engine::Clipboard>())
        engine.setService<engine::Clipboard>(std::make_unique<engine::RecordingClipboard>());
    engine.setService<engine::FilePicker>(std::make_unique<engine::DesktopFilePicker>(engine));
    engine.setService<engine::AdService>(std::make_unique<engine::SimulatedAdService>(engine));
    engine.setService<engine::ModelLoader>(std::make_unique<engine::AssimpModelLoader>(engine));
    engine.setService<engine::WebRequests>(std::make_unique<engine::WebRequests>(engine));
    if (!engine.service<engine::AudioDevice>()) engine.setService<engine::AudioDevice>(engine::openAudioDevice(engine));
    engine.setService<engine::AudioLoader>(std::make_unique<engine::AudioLoader>(engine));
    // Read once per engine: a scene reload builds from the library in memory.
    if (!engine.service<engine::ContentLibrary>()) loadBuiltInContent(engine, contentDir);
}

void buildGameScene(engine::Scene& scene) {
    // The desktop forms of the platform services: file browser, banner strip, advertisement placeholder.
    scene.createObject("PlatformOverlay")->addComponent<engine::PlatformOverlay>();
    // Gives the engine a network client if it has none, in time for the lobby wiring to register
    // its truck template there.
    wireServices(scene.engine());
    SceneParts parts;
    // Built first because the shell, trucks, freight, GPS, mods and driver parts all take these
    // records.
    parts.records = buildPresentationScene(scene);
    parts.world = buildWorldScene(scene);
    parts.shell = buildShellScene(scene, parts.records, ShellConfig::fromEnvironment());
    parts.trucks = buildTrucksScene(scene, parts.records);
    parts.freight = buildFreightScene(scene, parts.records);
    parts.road = buildRoadScene(scene, parts.freight);
    parts.gps = buildGpsScene(scene, parts.records, parts.world);
    parts.mods = buildModsScene(scene, parts.records);
    parts.settings = buildSettingsScene(scene);
    parts.lobby = buildLobbyScene(scene);
    parts.workshop = buildWorkshopScene(scene);
    // Dereferences the panel the workshop part has just returned, so the workshop must be built
    // before this and must have set it.
    parts.paint = buildPaintScene(scene, *parts.workshop.painelPintura);
    parts.driver = buildDriverScene(scene, parts.records);
    // Runs last, since it links parts in both directions and reads pointers from nearly all of
    // them. parts itself ends with this function, so the wiring has to copy what it keeps.
    wireScene(parts);
}

// Gives false when there is no HudMenu yet or it has no canvas, so it can be asked before the
// scene is built.
bool menuOpen(engine::Scene& scene) {
    auto* menu = scene.findObjectOfType<HudMenu>(true);
    return menu && menu->canvasMenu && menu->canvasMenu->activeInHierarchy();
}

}  // namespace game
