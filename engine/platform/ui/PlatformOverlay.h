#pragma once
// Shows the desktop forms of the platform services with the widget layer: the in-game file browser of the
// DesktopFilePicker (a FileBrowserPanel), and the banner strip and full-screen placeholder of the
// SimulatedAdService. It builds its own canvas (drawn above the game's) when it starts and follows the
// services' state every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/ui/FileBrowserPanel.h"

namespace engine {

class Button;
class Text;
class SimulatedAdService;

class PlatformOverlay : public Component {
public:
    static constexpr int entriesPerPage = FileBrowserPanel::entriesPerPage;
    int sortOrder = 1000;

    void start() override;
    void update() override;

    // The widgets, for tests and for a person checking the screen.
    FileBrowserPanel* fileBrowser() const { return browser_.get(); }
    GameObject* browserPanel() const { return browser_ ? browser_->shade() : nullptr; }
    GameObject* placeholderPanel() const { return placeholderPanel_.get(); }
    GameObject* bannerStrip() const { return bannerStrip_.get(); }
    Button* upButton() const { return browser_ ? browser_->upButton() : nullptr; }
    Button* cancelButton() const { return browser_ ? browser_->cancelButton() : nullptr; }
    Button* closeButton() const { return close_.get(); }
    Text* folderLabel() const { return browser_ ? browser_->folderLabel() : nullptr; }
    Text* countdownLabel() const { return countdown_.get(); }
    // The entry buttons of the current page, with their labels.
    std::vector<Button*> entryButtons() const { return browser_ ? browser_->entryButtons() : std::vector<Button*>{}; }
    std::vector<Text*> entryLabels() const { return browser_ ? browser_->entryLabels() : std::vector<Text*>{}; }

private:
    void showAds(SimulatedAdService* ads);
    // Every widget of the advertisements is still there (scene code may have destroyed some of them).
    bool widgetsAlive() const;

    Ref<FileBrowserPanel> browser_;
    Ref<GameObject> placeholderPanel_;
    Ref<GameObject> bannerStrip_;
    Ref<Text> placeholderTitle_;
    Ref<Text> countdown_;
    Ref<Text> bannerLabel_;
    Ref<Button> close_;
};

}  // namespace engine
