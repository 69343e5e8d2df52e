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
    if (!r) engine::Log::error("Cannot create folder ", folder.string(), ": ", r.error);
    return r.ok;
}

bool ContentFolders::ensureWithNomedia(const std::filesystem::path& folder) {
    if (!ensure(folder)) return false;
    return engine::Files::writeAllText(folder / std::string(nomedia), "").ok;
}

bool ContentFolders::isPlainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> ContentFolders::child(const std::filesystem::path& folder,
                                                          std::string_view name) {
    if (folder.empty() || !isPlainFolderName(name)) return std::nullopt;
    return folder / std::filesystem::path(std::string(name));
}

}  // namespace game
