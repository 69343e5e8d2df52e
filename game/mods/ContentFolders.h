#pragma once
// The three content folders of the persistent data folder ("Mods", "Reboques", "Mapas") and the checks that
// keep a mod's folder a direct child of its content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace game {

class ContentFolders {
public:
    static constexpr std::string_view mods = "Mods";
    static constexpr std::string_view reboques = "Reboques";
    static constexpr std::string_view mapas = "Mapas";
    static constexpr std::string_view nomedia = ".nomedia";
    // Where a re-import is extracted before it replaces the old mod; outside the three content folders.
    static constexpr std::string_view staging = ".import-staging";

    // Full path of content folder `name` under the engine's data folder; empty without a data folder.
    static std::filesystem::path path(engine::Engine& engine, std::string_view name);
    // Creates the folder when it is missing; false (logged) when that fails.
    static bool ensure(const std::filesystem::path& folder);
    // Creates the folder if needed and writes an empty ".nomedia" in it (an existing one is emptied).
    static bool ensureWithNomedia(const std::filesystem::path& folder);

    // A name that can be a mod folder: not empty, not "." or "..", no separator and no NUL.
    static bool isPlainFolderName(std::string_view name);
    // `folder` / `name` when `name` is a plain folder name; the result is then a direct child of `folder`.
    static std::optional<std::filesystem::path> child(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace game
