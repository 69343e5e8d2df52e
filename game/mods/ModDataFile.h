#pragma once
// Reading the small files of a mod folder: the data files ("dadosCaminhao.txt", "dadosCarga.txt",
// "dadosMapa.txt") by lines, prices in the device's number format, and preview pictures.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/image/Sprite.h"
#include "engine/platform/NumberFormat.h"

namespace game {

class ModDataFile {
public:
    // The lines of `folder`/`fileName`; nothing when the file is missing or unreadable.
    static std::optional<std::vector<std::string>> lines(const std::filesystem::path& folder,
                                                         std::string_view fileName);
    // A price line in the device's number format (blanks and group separators accepted); nothing when it does
    // not parse. A price that is negative or not finite counts as 0.
    static std::optional<float> parsePrice(std::string_view line, const engine::NumberFormat& format);
    // The device's number format (the settings store's culture key, else the environment).
    static engine::NumberFormat deviceFormat(engine::Engine& engine);
    // The picture in `file` as a sprite over the whole picture, pivot at the centre; null when the file is
    // missing or not a picture (logged).
    static std::shared_ptr<engine::Sprite> loadSprite(const std::filesystem::path& file);
};

}  // namespace game
