#include "engine/platform/ui/PlatformOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdService.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

GameObject* element(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = scene.createObject(name, parent);
    g->addComponent<RectTransform>()->place(anchor, position, size);
    return g;
}

Text* label(Scene& scene, GameObject* parent, float size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* g = scene.createObject("Text", parent);
    g->addComponent<RectTransform>()->stretch(8);
    auto* t = g->addComponent<Text>();
    t->fontSize = size;
    t->alignment = alignment;
    t->color = Color::white();
    return t;
}

Button* button(Scene& scene, GameObject* parent, const char* name, const char* text, Vec2 anchor, Vec2 position,
               Vec2 size) {
    GameObject* g = element(scene, parent, name, anchor, position, size);
    g->addComponent<Image>()->color = {0.2f, 0.3f, 0.45f};
    auto* b = g->addComponent<Button>();
    label(scene, g, 24)->setPlainText(text);
    return b;
}

}  // namespace

void PlatformOverlay::start() {
    Scene& s = scene();
    GameObject* root = s.createObject("PlatformOverlay", &gameObject());
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->referenceResolution = {1280, 720};
    root->addComponent<RectTransform>()->stretch();

    // The browser is modal: a full-screen shade behind its window stops every finger meant for the game.
    browserPanel_ = s.createObject("FileBrowser", root);
    browserPanel_->addComponent<RectTransform>()->stretch();
    browserPanel_->addComponent<Image>()->color = {0, 0, 0, 0.5f};
    GameObject* window = element(s, browserPanel_.get(), "Window", {0.5f, 0.5f}, {0, 0}, {900, 640});
    window->addComponent<Image>()->color = {0.08f, 0.08f, 0.1f, 0.96f};
    GameObject* header = element(s, window, "Folder", {0.5f, 1}, {0, -10}, {880, 44});
    folderLabel_ = label(s, header, 20, TextAnchor::MiddleLeft);
    up_ = button(s, window, "Up", "Up", {0, 0}, {10, 10}, {160, 48});
    prev_ = button(s, window, "Previous", "<", {0.5f, 0}, {-60, 10}, {100, 48});
    next_ = button(s, window, "Next", ">", {0.5f, 0}, {60, 10}, {100, 48});
    cancel_ = button(s, window, "Cancel", "Cancel", {1, 0}, {-10, 10}, {160, 48});
    for (int i = 0; i < entriesPerPage; ++i) {
        auto* b = button(s, window, "Entry", "", {0.5f, 1}, {0, -64.0f - 42.0f * float(i)}, {860, 38});
        b->onClick.addListener(*this, [this, i] { pressEntry(size_t(i)); });
        entryButtons_.push_back(b);
        entryLabels_.push_back(b->gameObject().child(0)->getComponent<Text>());
        entryLabels_.back()->alignment = TextAnchor::MiddleLeft;
    }
    up_->onClick.addListener(*this, [this] {
        if (auto* p = dynamic_cast<DesktopFilePicker*>(engine().service<FilePicker>())) p->browser().up();
    });
    cancel_->onClick.addListener(*this, [this] {
        if (auto* p = dynamic_cast<DesktopFilePicker*>(engine().service<FilePicker>())) p->cancel();
    });
    prev_->onClick.addListener(*this, [this] { page_ = page_ > 0 ? page_ - 1 : 0; shownCount_ = size_t(-1); });
    next_->onClick.addListener(*this, [this] { ++page_; shownCount_ = size_t(-1); });

    // Stretched, so it covers a screen of any shape.
    placeholderPanel_ = s.createObject("AdPlaceholder", root);
    placeholderPanel_->addComponent<RectTransform>()->stretch();
    placeholderPanel_->addComponent<Image>()->color = {0.02f, 0.02f, 0.02f, 1};
    GameObject* title = element(s, placeholderPanel_.get(), "Title", {0.5f, 0.5f}, {0, 80}, {1000, 80});
    placeholderTitle_ = label(s, title, 36);
    GameObject* count = element(s, placeholderPanel_.get(), "Countdown", {0.5f, 0.5f}, {0, -20}, {600, 80});
    countdown_ = label(s, count, 48);
    close_ = button(s, placeholderPanel_.get(), "Close", "X", {1, 1}, {-20, -20}, {64, 64});
    close_->onClick.addListener(*this, [this] {
        if (auto* ads = dynamic_cast<SimulatedAdService*>(engine().service<AdService>()))
            if (auto* p = ads->placeholder()) p->close();
    });

    bannerStrip_ = element(s, root, "Banner", {0.5f, 1}, {0, 0}, {640, 100});
    bannerStrip_->addComponent<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
    bannerLabel_ = label(s, bannerStrip_.get(), 22);
    bannerLabel_->color = Color::black();
    update();
}

std::vector<Button*> PlatformOverlay::entryButtons() const {
    std::vector<Button*> out;
    for (const auto& b : entryButtons_) out.push_back(b.get());
    return out;
}

std::vector<Text*> PlatformOverlay::entryLabels() const {
    std::vector<Text*> out;
    for (const auto& t : entryLabels_) out.push_back(t.get());
    return out;
}

bool PlatformOverlay::widgetsAlive() const {
    bool alive = browserPanel_ && placeholderPanel_ && bannerStrip_ && folderLabel_ && placeholderTitle_ &&
                 countdown_ && bannerLabel_ && prev_ && next_;
    for (const auto& b : entryButtons_) alive = alive && b;
    for (const auto& t : entryLabels_) alive = alive && t;
    return alive;
}

void PlatformOverlay::update() {
    if (!widgetsAlive()) return;
    showBrowser(dynamic_cast<DesktopFilePicker*>(engine().service<FilePicker>()));
    showAds(dynamic_cast<SimulatedAdService*>(engine().service<AdService>()));
}

void PlatformOverlay::showBrowser(DesktopFilePicker* picker) {
    bool open = picker && picker->browser().isOpen();
    browserPanel_->setActive(open);
    if (!open) {
        shownFolder_.clear();
        return;
    }
    const auto& b = picker->browser();
    if (b.folder().string() != shownFolder_) {
        shownFolder_ = b.folder().string();
        page_ = 0;
        shownCount_ = size_t(-1);
    }
    if (shownCount_ == b.entries().size()) return;
    shownCount_ = b.entries().size();
    int pages = int((b.entries().size() + entriesPerPage - 1) / entriesPerPage);
    if (page_ >= pages) page_ = pages > 0 ? pages - 1 : 0;
    folderLabel_->setPlainText(b.error().empty() ? shownFolder_ : b.error());
    for (size_t i = 0; i < entryButtons_.size(); ++i) {
        size_t index = size_t(page_) * entriesPerPage + i;
        bool used = index < b.entries().size();
        entryButtons_[i]->gameObject().setActive(used);
        if (used) {
            const auto& e = b.entries()[index];
            entryLabels_[i]->setPlainText(e.folder ? e.name + "/" : e.name);
        }
    }
    prev_->gameObject().setActive(page_ > 0);
    next_->gameObject().setActive(page_ + 1 < pages);
}

void PlatformOverlay::pressEntry(size_t slot) {
    auto* picker = dynamic_cast<DesktopFilePicker*>(engine().service<FilePicker>());
    if (!picker) return;
    size_t index = size_t(page_) * entriesPerPage + slot;
    const auto& entries = picker->browser().entries();
    if (index >= entries.size()) return;
    auto entry = entries[index];
    if (entry.folder)
        picker->browser().enter(entry.name);
    else
        picker->pick(entry.name);
    shownCount_ = size_t(-1);
}

void PlatformOverlay::showAds(SimulatedAdService* ads) {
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
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, top ? 1.0f : 0.0f};
        bannerLabel_->setPlainText("Advertisement (simulated): " + banner->unitId());
    }
}

}  // namespace engine
