/*
 * Saves the store, logging any failure here so that callers need only the result.
 */
#include "game/shell/SettingsSave.h"

#include "engine/core/Log.h"

namespace game {

bool saveSettings(engine::SettingsStore& store) {
    auto saved = store.save();
    if (!saved) engine::Log::error("Erro ao salvar os dados: ", saved.error());
    return saved.ok();
}

}  // namespace game
