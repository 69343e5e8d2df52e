#pragma once
// Shows the desktop forms of the platform services with the widget layer: the in-game file browser of the
// DesktopFilePicker, and the banner strip and full-screen placeholder of the SimulatedAdService. It builds
// its own canvas (drawn above the game's) when it starts and follows the services' state every frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    GameObject* browserPanel() const { return browserPanel_.get(); }
    GameObject* placeholderPanel() const { return placeholderPanel_.get(); }
    GameObject* bannerStrip() const { return bannerStrip_.get(); }
    Button* upButton() const { return up_.get(); }
    Button* cancelButton() const { return cancel_.get(); }
    Button* closeButton() const { return close_.get(); }
    Text* folderLabel() const { return folderLabel_.get(); }
    Text* countdownLabel() const { return countdown_.get(); }
    // The entry buttons of the current page, with their labels.
    std::vector<Button*> entryButtons() const;
    std::vector<Text*> entryLabels() const;

private:
    void showBrowser(DesktopFilePicker* picker);
    void showAds(SimulatedAdService* ads);
    void pressEntry(size_t slot);
    // Every widget is still there (scene code may have destroyed some of them).
    bool widgetsAlive() const;

    Ref<GameObject> browserPanel_;
    Ref<GameObject> placeholderPanel_;
    Ref<GameObject> bannerStrip_;
    Ref<Text> folderLabel_;
    Ref<Text> placeholderTitle_;
    Ref<Text> countdown_;
    Ref<Text> bannerLabel_;
    Ref<Button> up_;
    Ref<Button> cancel_;
    Ref<Button> prev_;
    Ref<Button> next_;
    Ref<Button> close_;
    std::vector<Ref<Button>> entryButtons_;
    std::vector<Ref<Text>> entryLabels_;
    std::string shownFolder_;
    size_t shownCount_ = 0;
    int page_ = 0;
};

}  // namespace engine
