/*
 * Builds the full scene in a test world and gives tests short ways to find objects, read labels
 * and press buttons. Calling launch() again keeps the world and its data folder, so saved files
 * carry over. The lookups search the current scene, so they need a launch first and should be
 * repeated after another.
 */
#pragma once
// The whole game scene over one data folder, started again as the next launch of the game would be.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "tests/common/TestWorld.h"

namespace game_test {

struct Game {
    testing_support::TestWorld world;

    // What a created profile leaves behind, so a launch opens the main menu.
    void createdProfile() {
        // Writes the settings file directly without running the scene, so it must be called before
        // launch().
        engine::SettingsStore store(world.dataDir() / engine::SettingsStore::fileName);
        store.setString("NameProfile", "Carla");
        store.setInt("ProfileCreate", 1);
        store.setString(engine::NumberFormat::cultureKey, "pt-BR");
        EXPECT_TRUE(store.save());
    }
    void launch(const std::filesystem::path& content = testing_support::contentDir()) {
        // The silent device is set before the scene is built, so no test needs sound hardware.
        world.engine().setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(world.engine()));
        game::installServices(world.engine(), world.dataDir().string(), content);
        world.load(game::buildGameScene);
    }
    template <class T>
    T* one() { return world.scene().findObjectOfType<T>(true); }
    engine::GameObject& object(const std::string& path) {
        auto* o = world.scene().find(path);
        // Throws with the path, so a misspelt name fails clearly instead of handing out a null
        // reference.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string text(const std::string& path) { return object(path).getComponent<engine::Text>()->text(); }
    void press(const std::string& path) {
        auto& o = object(path);
        auto* b = o.getComponent<engine::Button>();
        ASSERT_TRUE(b) << path;
        // The click below skips any pointer hit test, so a hidden button has to be refused here. A
        // failed ASSERT leaves only press(); the calling test goes on.
        ASSERT_TRUE(o.activeInHierarchy()) << path;
        b->onPointerClick({});
    }
};

}  // namespace game_test
