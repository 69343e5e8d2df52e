#pragma once
// Shows the desktop forms of the platform services with the widget layer: the in-game file browser of the
// DesktopFilePicker, and the banner strip and full-screen placeholder of the SimulatedAdService. It builds
// its own canvas (drawn above the game's) when it starts and follows the services' state every frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button;
class Text;
class DesktopFilePicker;
class SimulatedAdService;

class PlatformOverlay : public Component {
public:
    static constexpr int entriesPerPage = 12;
    int sortOrder = 1000;

    void start() override;
    void update() override;

    // The widgets, for tests and for a person checking the screen.
    GameObject* browserPanel() const { return browserPanel_; }
    GameObject* placeholderPanel() const { return placeholderPanel_; }
    GameObject* bannerStrip() const { return bannerStrip_; }
    Button* upButton() const { return up_; }
    Button* cancelButton() const { return cancel_; }
    Button* closeButton() const { return close_; }
    Text* folderLabel() const { return folderLabel_; }
    Text* countdownLabel() const { return countdown_; }
    // The entry buttons of the current page, with their labels.
    const std::vector<Button*>& entryButtons() const { return entryButtons_; }
    const std::vector<Text*>& entryLabels() const { return entryLabels_; }

private:
    void showBrowser(DesktopFilePicker* picker);
    void showAds(SimulatedAdService* ads);
    void pressEntry(size_t slot);

    GameObject* browserPanel_ = nullptr;
    GameObject* placeholderPanel_ = nullptr;
    GameObject* bannerStrip_ = nullptr;
    Text* folderLabel_ = nullptr;
    Text* placeholderTitle_ = nullptr;
    Text* countdown_ = nullptr;
    Text* bannerLabel_ = nullptr;
    Button* up_ = nullptr;
    Button* cancel_ = nullptr;
    Button* prev_ = nullptr;
    Button* next_ = nullptr;
    Button* close_ = nullptr;
    std::vector<Button*> entryButtons_;
    std::vector<Text*> entryLabels_;
    std::string shownFolder_;
    size_t shownCount_ = 0;
    int page_ = 0;
};

}  // namespace engine
