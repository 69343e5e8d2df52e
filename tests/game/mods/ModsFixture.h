#pragma once
// A headless world for the mod loaders: data folder, settings store, scripted picker and the real model loader,
// with helpers that write archives, FBX models and mod files into the temporary data folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ModelLoader.h"
#include "engine/platform/Bytes.h"
#include "engine/platform/ScriptedFilePicker.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/common/TestWorld.h"

namespace mods_test {

namespace fs = std::filesystem;

// Entry name in the archive -> its bytes.
using ZipEntries = std::map<std::string, engine::Bytes>;

// Writes a zip archive (libzip); false when it cannot.
bool writeZip(const fs::path& file, const ZipEntries& entries);
// Bytes of a stock fixture model ("truck", "trailer", "map"), generated once per run.
const engine::Bytes& fbx(const std::string& which);
// A small PNG of the given size.
engine::Bytes png(int width, int height);
void writeFile(const fs::path& file, const std::string& text);
void writeFile(const fs::path& file, const engine::Bytes& bytes);

class ModsWorld : public testing_support::TestWorld {
public:
    // `fakeLoader`: a scripted loader instead of assimp.
    explicit ModsWorld(bool fakeLoader = false);

    fs::path data(const std::string& rel) const { return dataDir() / rel; }
    engine::ScriptedFilePicker& picker() { return *picker_; }
    engine::SettingsStore& settings() { return *settings_; }
    engine::ModelLoader& loader() { return *loader_; }

    // Objects made inside a scene builder.
    static engine::GameObject& object(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr);
    template <class T>
    static T& widget(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr) {
        return *object(s, name, parent).addComponent<T>();
    }
    // An inactive card template with a text child and a button child (either name may be empty).
    static engine::GameObject& card(engine::Scene& s, const std::string& label, const std::string& button,
                                    const std::string& image = {});
    static std::string label(engine::GameObject& card, const std::string& child);

private:
    engine::ScriptedFilePicker* picker_;
    engine::SettingsStore* settings_;
    engine::ModelLoader* loader_;
};

}  // namespace mods_test
