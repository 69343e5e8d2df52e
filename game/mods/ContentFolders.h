#pragma once
// The three content folders of the persistent data folder ("Mods", "Reboques", "Mapas") and the checks that
// keep a mod's folder a direct child of its content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class ContentFolders {
public:
    static constexpr std::string_view mods = "Mods";
    static constexpr std::string_view reboques = "Reboques";
    static constexpr std::string_view mapas = "Mapas";
    static constexpr std::string_view nomedia = ".nomedia";
    // A hidden folder inside each content folder, so that an import's renames stay on the file system that holds
    // the mods even when the content folder is a link to another disk: the archive is extracted there and the mod
    // it replaces is moved there before it is deleted. Folder listings and model scans never see it.
    static constexpr std::string_view staging = ".import-staging";

    // Full path of content folder `name` under the engine's data folder; empty without a data folder.
    static std::filesystem::path path(engine::Engine& engine, std::string_view name);
    // Creates the folder when it is missing; false (logged) when that fails.
    static bool ensure(const std::filesystem::path& folder);
    // Creates the folder if needed and writes an empty ".nomedia" in it (an existing one is emptied); the
    // loaders' start-up work, which also removes stale staging (removeStaleStaging).
    static bool ensureWithNomedia(const std::filesystem::path& folder);

    // `folder` / staging.
    static std::filesystem::path stagingOf(const std::filesystem::path& folder);
    // Deletes the staging that an import killed part-way left in `folder`, and the one earlier builds kept beside
    // the content folders. Imports finish within one frame, so no staging is in use between frames.
    static void removeStaleStaging(const std::filesystem::path& folder);
    // The mod folders: the immediate sub-folders of `folder`, sorted by name, without its staging.
    static std::vector<std::filesystem::path> modFolders(const std::filesystem::path& folder);
    // True when `path` lies in the staging of content folder `folder`.
    static bool inStaging(const std::filesystem::path& folder, const std::filesystem::path& path);

    // A name that can be a mod folder: not empty, not "." or "..", no separator and no NUL.
    static bool isPlainFolderName(std::string_view name);
    // `folder` / `name` when `name` is a plain folder name other than the staging's; the result is then a direct
    // child of `folder` that can hold a mod.
    static std::optional<std::filesystem::path> child(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace game
