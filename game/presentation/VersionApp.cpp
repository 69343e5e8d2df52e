/*
 * Writes the version label once, on waking; version 1.2 reads "v1.2(64 Bit)".
 */
#include "game/presentation/VersionApp.h"

#include "engine/platform/AppVersion.h"

namespace game {

std::string VersionApp::texto() { return "v" + engine::appVersion() + "(64 Bit)"; }

void VersionApp::awake() {
    if (txtVersion) txtVersion->setText(texto());
}

}  // namespace game
