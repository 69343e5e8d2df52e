#pragma once
// The one place where the subsystems' scene parts are tied together: each part builds only its own objects and
// returns a record; every reference from one subsystem to another is set here, after all parts exist.
#include "game/freight/scene_freight.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/scene_presentation.h"
#include "game/shell/scene_shell.h"
#include "game/trucks/scene_trucks.h"

namespace game {

struct SceneParts {
    PresentationScene records;
    ShellScene shell;
    TrucksScene trucks;
    FreightScene freight;
    ModsScene mods;
};

void wireScene(const SceneParts& parts);

}  // namespace game
