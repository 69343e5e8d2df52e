#pragma once
// A headless world with the game shell's platform services (data folder, settings store) over the test's
// temporary data folder. `restart` throws the services and the scene away and starts again from what is on
// disk, as the next launch of the game would.
#include <memory>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "tests/common/TestWorld.h"

namespace shell_test {

class ShellWorld : public testing_support::TestWorld {
public:
    ShellWorld() { installServices(); }

    void installServices() {
        engine().setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(dataDir()));
        engine().setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(dataDir())));
    }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::filesystem::path file(const std::string& name) const { return dataDir() / name; }

    void restart(engine::Engine::SceneBuilder builder) {
        installServices();
        load(std::move(builder));
    }
};

}  // namespace shell_test
