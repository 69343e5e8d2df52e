#include "game/scene/GameScene.h"

#include <memory>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLoader.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WebRequests.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/SystemWebBrowser.h"
#include "engine/platform/ui/PlatformOverlay.h"
#include "game/freight/Guincho.h"
#include "game/freight/scene_freight.h"
#include "game/mods/ModSystem.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/scene_presentation.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/PexloManager.h"
#include "game/shell/scene_shell.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

void installServices(engine::Engine& engine, const std::optional<std::string>& dataDir) {
    auto folder = std::make_unique<engine::DataFolder>(dataDir ? std::filesystem::path(*dataDir)
                                                              : engine::DataFolder::defaultRoot());
    folder->ensureExists();
    const auto root = folder->root();
    engine.setService<engine::DataFolder>(std::move(folder));
    engine.setService<engine::SettingsStore>(
        std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(root)));
    engine.setService<engine::WebBrowser>(std::make_unique<engine::SystemWebBrowser>());
    engine.setService<engine::FilePicker>(std::make_unique<engine::DesktopFilePicker>(engine));
    engine.setService<engine::AdService>(std::make_unique<engine::SimulatedAdService>(engine));
    engine.setService<engine::ModelLoader>(std::make_unique<engine::AssimpModelLoader>(engine));
    engine.setService<engine::WebRequests>(std::make_unique<engine::WebRequests>(engine));
    if (!engine.service<engine::AudioDevice>()) engine.setService<engine::AudioDevice>(engine::openAudioDevice(engine));
    engine.setService<engine::AudioLoader>(std::make_unique<engine::AudioLoader>(engine));
}

void buildGameScene(engine::Scene& scene) {
    // The desktop forms of the platform services: file browser, banner strip, advertisement placeholder.
    scene.createObject("PlatformOverlay")->addComponent<engine::PlatformOverlay>();
    const PresentationScene records = buildPresentationScene(scene);
    const ShellScene shell = buildShellScene(scene, records, ShellConfig::fromEnvironment());

    // Dealership, truck catalogue and tow service: their own scene parts fill them as they land.
    auto* selecao = scene.createObject("SelecaoCarro")->addComponent<SelecaoCarro>();
    auto* fretes = buildFreightScene(scene, records);
    auto* mods = buildModsScene(scene, records, selecao, fretes, shell.languages, shell.pexlo).mod;
    auto* guincho = scene.createObject("Guincho")->addComponent<Guincho>();
    selecao->hudGame = records.hudGame;
    selecao->mod = mods;
    shell.profile->selecao = selecao;
    shell.pexlo->selecao = selecao;
    shell.pexlo->guincho = guincho;
}

bool menuOpen(engine::Scene& scene) {
    auto* menu = scene.findObjectOfType<HudMenu>(true);
    return menu && menu->canvasMenu && menu->canvasMenu->activeInHierarchy();
}

}  // namespace game
