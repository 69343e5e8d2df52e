/*
 * Resolves a content folder under the data folder, prepares it on disk and decides which names and
 * paths inside it count as mods. An empty path stands for a missing data folder: `path` returns
 * it, and `ensure`, `removeStaleStaging` and `child` each stop on it. Disk failures while a folder
 * is prepared are logged.
 */
#include "game/mods/ContentFolders.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace game {

std::filesystem::path ContentFolders::path(engine::Engine& engine, std::string_view name) {
    auto* data = engine.service<engine::DataFolder>();
    if (!data) {
        engine::Log::error("No data folder: content folder \"", name, "\" unavailable");
        return {};
    }
    return data->root() / std::string(name);
}

bool ContentFolders::ensure(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    if (engine::Files::isFolder(folder)) return true;
    auto r = engine::Files::createFolders(folder);
    if (!r) engine::Log::error("Cannot create folder ", folder.string(), ": ", r.error());
    return r.ok();
}

bool ContentFolders::ensureWithNomedia(const std::filesystem::path& folder) {
    if (!ensure(folder)) return false;
    // A failed removal is only logged, so leftovers do not keep the folder from being used.
    removeStaleStaging(folder);
    auto written = engine::Files::writeAllText(folder / std::string(nomedia), "");
    if (!written) engine::Log::error("Cannot write ", nomedia, ": ", written.error());
    return written.ok();
}

std::filesystem::path ContentFolders::stagingOf(const std::filesystem::path& folder) {
    return folder / std::string(staging);
}

void ContentFolders::removeStaleStaging(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    // For "data/Mods" this tries "data/Mods/.import-staging" and then "data/.import-staging".
    for (const auto& stale : {stagingOf(folder), stagingOf(folder.parent_path())}) {
        if (!engine::Files::exists(stale)) continue;
        auto r = engine::Files::deleteRecursive(stale);
        if (r)
            engine::Log::info("Removed an unfinished import: ", stale.string());
        else
            engine::Log::warning("Cannot remove an unfinished import: ", r.error());
    }
}

std::vector<std::filesystem::path> ContentFolders::modFolders(const std::filesystem::path& folder) {
    auto subs = engine::Files::subFolders(folder);
    std::erase_if(subs, [](const std::filesystem::path& p) { return p.filename() == staging; });
    return subs;
}

bool ContentFolders::inStaging(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // Compares path text only, without touching the disk. Under "Mods",
    // "Mods/.import-staging/a/x.fbx" gives a relative path starting with the staging name, so
    // true; "Mods/a/x.fbx" starts with "a", so false. The relative path is empty when none can be
    // formed.
    auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() == staging;
}

bool ContentFolders::isPlainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 3 keeps the NUL in the searched set; a view built from the bare
    // literal would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> ContentFolders::child(const std::filesystem::path& folder,
                                                          std::string_view name) {
    if (folder.empty() || !isPlainFolderName(name) || name == staging) return std::nullopt;
    return folder / std::filesystem::path(std::string(name));
}

}  // namespace game
