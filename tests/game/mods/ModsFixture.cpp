/*
 * Builds what the mod tests share: archives, models, pictures and text files on disk, and a world
 * with the services the mod loaders ask for. The file helpers work from bytes in memory, so a test
 * states its whole input in code. The world hands each service to the engine, which owns it, and
 * keeps plain pointers for the accessors. The object builders belong inside a scene builder, where
 * the scene is at hand.
 */
#include "tests/game/mods/ModsFixture.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/assets/FakeModelLoader.h"
#include "engine/core/Scene.h"
#include "engine/image/Picture.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/NumberFormat.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace mods_test {

bool writeZip(const fs::path& file, const ZipEntries& entries) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, bytes] : entries) {
        // libzip keeps the buffer until zip_close; copy it into a heap block it frees itself.
        void* copy = std::malloc(bytes.size() ? bytes.size() : 1);
        // An empty entry still has a one-byte block to hand over, while the source is told the
        // true length of 0.
        if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        // Once added, the source belongs to the archive; only a failed add leaves it to be freed
        // here.
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    // libzip writes the file only now, so a full disk or an unwritable folder first shows in this
    // result.
    return zip_close(z) == 0;
}

// Any name but "truck" and "trailer" gives the map model. The returned reference stays valid while
// other models are added, since std::map does not move its elements.
const engine::Bytes& fbx(const std::string& which) {
    static std::map<std::string, engine::Bytes> cache;
    auto it = cache.find(which);
    if (it != cache.end()) return it->second;
    testing_support::TempDir dir;
    auto file = dir / (which + ".fbx");
    auto model = which == "truck" ? fbxgen::truckModel() : which == "trailer" ? fbxgen::trailerModel() : fbxgen::mapModel();
    fbxgen::writeModel(model, file);
    return cache[which] = engine::Files::readAllBytes(file).valueOr(engine::Bytes{});
}

engine::Bytes png(int width, int height) {
    // Four bytes a pixel, so 32 x 18 takes 2304 bytes; alpha is 200 like the colours.
    std::vector<uint8_t> rgba(size_t(width * height * 4), 200);
    return engine::encodePng(rgba.data(), width, height).valueOr({});
}

void writeFile(const fs::path& file, const engine::Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeFile(const fs::path& file, const std::string& text) { writeFile(file, engine::toBytes(text)); }

ModsWorld::ModsWorld(bool fakeLoader) {
    engine().setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(dataDir()));
    settings_ = &engine().setService<engine::SettingsStore>(
        std::make_unique<engine::SettingsStore>(dataDir() / engine::SettingsStore::fileName));
    settings_->setString(engine::NumberFormat::cultureKey, "pt-BR");
    auto picker = std::make_unique<engine::ScriptedFilePicker>(engine());
    // The pointer must be taken before the move, which leaves the unique_ptr empty.
    picker_ = picker.get();
    engine().setService<engine::FilePicker>(std::move(picker));
    if (fakeLoader)
        loader_ = &engine().setService<engine::ModelLoader>(std::make_unique<engine::FakeModelLoader>(engine()));
    else
        loader_ = &engine().setService<engine::ModelLoader>(std::make_unique<engine::AssimpModelLoader>(engine(), 2));
}

engine::GameObject& ModsWorld::object(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    return *s.createObject(name, parent);
}

engine::GameObject& ModsWorld::card(engine::Scene& s, const std::string& label, const std::string& button,
                                    const std::string& image) {
    auto& c = object(s, "Card");
    c.addComponent<engine::Button>();
    if (!label.empty()) widget<engine::Text>(s, label, &c);
    if (!button.empty()) widget<engine::Button>(s, button, &c);
    if (!image.empty()) widget<engine::Image>(s, image, &c);
    c.setActive(false);
    return c;
}

std::string ModsWorld::label(engine::GameObject& card, const std::string& child) {
    auto* c = card.find(child);
    auto* t = c ? c->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

}  // namespace mods_test
