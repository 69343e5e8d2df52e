/*
 * Builds a canvas with a banner strip, a file browser and an advertisement placeholder in start,
 * then copies the simulated ad service's state into the advertisement widgets on every update.
 * State flows from the service to the widgets, except for the close button, whose click goes to
 * the service's current placeholder; the panel hides when a later update finds no placeholder. The
 * file browser is a component of its own that is only built and first updated here.
 */
#include "engine/platform/ui/PlatformOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdService.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/ui/OverlayWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

using overlay::button;
using overlay::element;
using overlay::label;

void PlatformOverlay::start() {
    Scene& s = scene();
    GameObject* root = s.createObject("PlatformOverlay", &gameObject());
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->referenceResolution = {1280, 720};
    root->addComponent<RectTransform>()->stretch();

    // Drawn in this order: the banner strip, the file browser over it, the advertisement placeholder over all.
    bannerStrip_ = element(root, "Banner", {0.5f, 1}, {0, 0}, {640, 100});
    bannerStrip_->addComponent<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
    bannerLabel_ = label(bannerStrip_.get(), 22);
    bannerLabel_->color = Color::black();
    browser_ = root->addComponent<FileBrowserPanel>();
    browser_->build();

    // Stretched, so it covers a screen of any shape.
    placeholderPanel_ = s.createObject("AdPlaceholder", root);
    placeholderPanel_->addComponent<RectTransform>()->stretch();
    placeholderPanel_->addComponent<Image>()->color = {0.02f, 0.02f, 0.02f, 1};
    GameObject* title = element(placeholderPanel_.get(), "Title", {0.5f, 0.5f}, {0, 80}, {1000, 80});
    placeholderTitle_ = label(title, 36);
    GameObject* count = element(placeholderPanel_.get(), "Countdown", {0.5f, 0.5f}, {0, -20}, {600, 80});
    countdown_ = label(count, 48);
    close_ = button(placeholderPanel_.get(), "Close", "X", {1, 1}, {-20, -20}, {64, 64});
    // The service and its placeholder are looked up at the click instead of being captured, so no
    // pointer to either is kept; if either is absent, the click does nothing.
    close_->onClick.addListener(*this, [this] {
        if (auto* ads = dynamic_cast<SimulatedAdService*>(engine().service<AdService>()))
            if (auto* p = ads->placeholder()) p->close();
    });

    // Nothing above hides the placeholder panel, so without this first pass it would stay over the
    // screen until the next update.
    browser_->update();
    update();
}

bool PlatformOverlay::widgetsAlive() const {
    // close_ is left out because showAds does not touch it.
    return placeholderPanel_ && bannerStrip_ && placeholderTitle_ && countdown_ && bannerLabel_;
}

void PlatformOverlay::update() {
    if (widgetsAlive()) showAds(dynamic_cast<SimulatedAdService*>(engine().service<AdService>()));
}

void PlatformOverlay::showAds(SimulatedAdService* ads) {
    // Without a simulated service both pointers stay null, which hides the placeholder and the
    // banner.
    AdPlaceholder* p = ads ? ads->placeholder() : nullptr;
    placeholderPanel_->setActive(p != nullptr);
    if (p) {
        placeholderTitle_->setPlainText(p->title());
        countdown_->setPlainText(p->finished() ? (p->earned() ? "Reward earned - close" : "Close")
                                               : std::to_string(p->remainingWholeSeconds()));
    }
    BannerAd* banner = ads ? ads->banner() : nullptr;
    bool showBanner = banner && banner->isLoaded() && !p;
    bannerStrip_->setActive(showBanner);
    if (showBanner) {
        auto* rt = bannerStrip_->getComponent<RectTransform>();
        bool top = ads->bannerPosition() == AdPosition::Top;
        // Anchor and pivot change together, so the zero offset given in start keeps the strip
        // flush with either edge: at y = 1 its top edge meets the canvas top, at y = 0 its bottom
        // edge meets the canvas bottom.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, top ? 1.0f : 0.0f};
        bannerLabel_->setPlainText("Advertisement (simulated): " + banner->unitId());
    }
}

}  // namespace engine
