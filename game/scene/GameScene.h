#pragma once
// Assembles the one game scene from every subsystem's scene part and wires the references between them.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace game {

// Registers the platform services the game uses (settings, files, ads...), with the data folder given, and
// reads the built-in content (from `contentDir` when given) unless this engine has read it already.
void installServices(engine::Engine& engine, const std::optional<std::string>& dataDir,
                     const std::optional<std::filesystem::path>& contentDir = std::nullopt);
void buildGameScene(engine::Scene& scene);
// Whether the menu canvas is open, the moment a player can first use the game.
bool menuOpen(engine::Scene& scene);

}  // namespace game
