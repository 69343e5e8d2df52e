#pragma once
// Buttons that open the mod web site and the video tutorial in the device's browser.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class OpenBrowserURL : public engine::Component {
public:
    std::string website;
    std::string videoMods;
    std::vector<engine::Ref<engine::Button>> openWebSite;
    std::vector<engine::Ref<engine::Button>> videoTutorial;

    void start() override;
    void abrirSiteMods();
    void abrirVideoTutorial();
    // Opens http and https addresses only, through the browser service.
    void abrirURL(const std::string& url);
};

}  // namespace game
