#pragma once
// Writing the settings store out from the shell: a failure is logged as the game's save error, and the caller
// logs its own success text only when this returns true.
#include "engine/platform/SettingsStore.h"

namespace game {

bool saveSettings(engine::SettingsStore& store);

}  // namespace game
