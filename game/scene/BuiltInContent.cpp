/*
 * Gathers the names that the scene parts list for their models, pictures and sounds, loads them
 * from one folder and registers the resulting content library and world content on the engine.
 * Load failures are collected as reports and logged one by one; they do not stop the registration,
 * so both services are set even when some files could not be read.
 */
#include "game/scene/BuiltInContent.h"

#include "engine/assets/ContentFolder.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/freight/scene_road.h"
#include "game/driver/scene_driver.h"
#include "game/lobby/scene_lobby.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/WorldContent.h"
#include "game/presentation/scene_presentation.h"
#include "game/shell/scene_shell.h"
#include "game/trucks/scene_trucks.h"
#include "game/workshop/scene_workshop.h"

namespace game {

namespace {
// Read only when no folder is given: the folder of a test run, or of a build whose content lives elsewhere.
constexpr const char* kContentVariable = "TRUCKGAME_CONTENT_DIR";
// The install place is <prefix>/share/<program>/content.
constexpr const char* kProgram = "truckgame";
}  // namespace

// A given contentDir is used as it stands, with no second folder tried if files are lacking there.
void loadBuiltInContent(engine::Engine& engine, const std::optional<std::filesystem::path>& contentDir) {
    // Only the fixed names below are read from the folder, whoever chose it.
    const auto folder = contentDir ? *contentDir
                                   : engine::ContentFolder::locate(kContentVariable, kProgram)
                                         .value_or(engine::ContentFolder::executableFolder() / "content");
    auto library = std::make_unique<engine::ContentLibrary>(folder);
    auto models = trucksModelNames();
    for (auto& name : modsModelNames()) models.push_back(std::move(name));
    for (auto& name : WorldContent::modelNames()) models.push_back(std::move(name));
    for (auto& name : workshopModelNames()) models.push_back(std::move(name));
    for (auto& name : driverModelNames()) models.push_back(std::move(name));
    std::vector<std::string> pictures = shellPictureNames();
    for (auto& name : trucksPictureNames()) pictures.push_back(std::move(name));
    // The loop variable is const here, so these names are copied, while the other lists have
    // theirs moved out.
    for (const auto& name : presentationPictureNames()) pictures.push_back(name);
    for (auto& name : lobbyPictureNames()) pictures.push_back(std::move(name));
    for (auto& name : workshopPictureNames()) pictures.push_back(std::move(name));
    for (auto& name : modsPictureNames()) pictures.push_back(std::move(name));
    auto incomplete = [](const std::string& file, const std::string& error) {
        engine::Log::error("content folder incomplete, run the build again: ", file, " (", error, ")");
    };
    // The sound reports below are appended to this list, so one loop logs the failures of all
    // three kinds.
    auto reports = library->load(models, pictures);
    for (auto& report : library->loadSounds(trucksSoundNames())) reports.push_back(std::move(report));
    for (auto& report : library->loadSounds(roadSoundNames())) reports.push_back(std::move(report));
    for (const auto& report : reports)
        if (!report.ok) incomplete(report.file, report.error);
    auto worlds = std::make_unique<WorldContent>();
    for (const auto& report : worlds->load(folder))
        if (!report.ok) incomplete(report.file, report.error);
    // Both pointers are empty after these moves, so any further loading has to come before them.
    // installServices looks for this library to decide whether the content still has to be read.
    engine.setService<engine::ContentLibrary>(std::move(library));
    engine.setService<WorldContent>(std::move(worlds));
}

}  // namespace game
