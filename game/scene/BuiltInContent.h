#pragma once
// The game's own content folder (models and pictures made at build time) read into memory before the first
// scene is built; every scene build, and every reload, takes its built-in templates and pictures from there.
#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"

namespace game {

// Finds the folder (`contentDir` when given, else TRUCKGAME_CONTENT_DIR, else beside the executable, else the
// install place), reads every file the scene parts name in parallel and registers the engine's content library.
// A missing or broken file is logged and left out; the game still starts without it.
void loadBuiltInContent(engine::Engine& engine, const std::optional<std::filesystem::path>& contentDir);

}  // namespace game
