/*
 * Connects two lists of buttons, skipping empty entries, to two configured addresses. The address
 * is read at the click, not at start, so a later change to either field takes effect; without a
 * browser service a click only logs a warning.
 */
#include "game/shell/OpenBrowserURL.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebBrowser.h"

namespace game {

void OpenBrowserURL::start() {
    for (auto& b : openWebSite)
        if (b) b->onClick.addListener(*this, [this] { abrirSiteMods(); });
    for (auto& b : videoTutorial)
        if (b) b->onClick.addListener(*this, [this] { abrirVideoTutorial(); });
}

void OpenBrowserURL::abrirSiteMods() { abrirURL(website); }

void OpenBrowserURL::abrirVideoTutorial() { abrirURL(videoMods); }

void OpenBrowserURL::abrirURL(const std::string& url) {
    auto* browser = engine().service<engine::WebBrowser>();
    if (!browser) {
        engine::Log::warning("No web browser service to open ", url);
        return;
    }
    browser->openUrl(url);
}

}  // namespace game
