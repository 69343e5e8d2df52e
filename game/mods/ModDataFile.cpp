/*
 * Stateless helpers that turn a path or a line of text into lines, a price or a sprite. Failure
 * comes back as an empty optional or a null pointer, so a caller has to test the result before
 * using it.
 */
#include "game/mods/ModDataFile.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/platform/Files.h"
#include "engine/platform/LineReader.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/SettingsStore.h"

namespace game {

std::optional<std::vector<std::string>> ModDataFile::lines(const std::filesystem::path& folder,
                                                           std::string_view fileName) {
    auto file = folder / std::string(fileName);
    if (!engine::Files::isFile(file)) return std::nullopt;
    return engine::LineReader::readFile(file);
}

std::optional<float> ModDataFile::parsePrice(std::string_view line, const engine::NumberFormat& format) {
    auto value = format.parse(line);
    if (!value) return std::nullopt;
    // The check runs on the narrowed float, the very value returned. A parsed -5 gives 0, while
    // text that does not parse gives nothing, so a caller can tell the two apart.
    float v = float(*value);
    if (!std::isfinite(v) || v < 0) return 0.0f;
    return v;
}

engine::NumberFormat ModDataFile::deviceFormat(engine::Engine& engine) {
    return engine::NumberFormat::device(engine.service<engine::SettingsStore>());
}

std::shared_ptr<engine::Sprite> ModDataFile::loadSprite(const std::filesystem::path& file) {
    auto bytes = engine::Files::readAllBytes(file);
    // An unreadable file ends here without a warning; the one below is for bytes that were read
    // but did not decode.
    if (!bytes) return nullptr;
    auto texture = engine::Texture::decode(*bytes, engine::Files::stem(file));
    if (!texture) {
        engine::Log::warning("Preview não carregado: ", file.string(), ": ", texture.error());
        return nullptr;
    }
    return engine::Sprite::create(*texture);
}

}  // namespace game
