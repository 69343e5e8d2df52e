/*
 * Shows the state of the DesktopFilePicker's browser and passes clicks, wheel and keys back to it.
 * build() makes the widgets once; update() then handles keys, shows or hides the window and has
 * show() copy the browser's state into the widgets. Folder, entries and selection live in the
 * browser, and the panel itself remembers only the top row's index, the folder last shown and
 * whether the path edit just ended. Row i stands for entry first_ + i, both when drawn and when
 * pressed.
 */
#include "engine/platform/ui/FileBrowserPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/ui/OverlayWidgets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const Color kEntry{0.2f, 0.3f, 0.45f};
const Color kSelected{0.32f, 0.5f, 0.78f};

std::string kindName(const std::string& kind) {
    if (kind == FilePicker::imageKind) return "pictures";
    if (kind == FilePicker::archiveKind) return "archives";
    if (kind == FilePicker::audioKind) return "audio files";
    return "matching files";
}

bool anyKind(const std::string& kind) { return kind.empty() || kind == "*/*"; }
}  // namespace

void FileBrowserPanel::build() {
    // A full-screen shade behind the window stops every finger meant for the game below.
    shade_ = scene().createObject("FileBrowser", &gameObject());
    shade_->addComponent<RectTransform>()->stretch();
    shade_->addComponent<Image>()->color = {0, 0, 0, 0.5f};
    window_ = overlay::element(shade_.get(), "Window", {0.5f, 0.5f}, {0, 0}, {900, 680});
    window_->addComponent<Image>()->color = {0.08f, 0.08f, 0.1f, 1};
    // Only the sign of the wheel's movement counts: each event moves by wheelRows, and a positive
    // y goes towards later entries.
    window_->addComponent<EventTrigger>()->addListener(EventTriggerType::Scroll, *this, [this](const PointerEventData& e) {
        scrollBy(e.delta.y > 0 ? wheelRows : -wheelRows);
    });
    folderLabel_ = overlay::label(overlay::element(window_.get(), "Folder", {0.5f, 1}, {0, -8}, {880, 40}), 20,
                                  TextAnchor::MiddleLeft);

    GameObject* path = overlay::element(window_.get(), "Path", {0, 1}, {10, -52}, {520, 40});
    path->addComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};
    pathField_ = path->addComponent<InputField>();
    Text* hint = overlay::label(path, 18, TextAnchor::MiddleLeft);
    hint->setPlainText("Type a folder, then Return");
    hint->color = {0.45f, 0.45f, 0.45f, 1};
    Text* typed = overlay::label(path, 18, TextAnchor::MiddleLeft);
    typed->color = {0.1f, 0.1f, 0.1f, 1};
    pathField_->placeholder = hint;
    pathField_->textComponent = typed;
    // Only noted here, because an edit can also end without Return. handleKeys goes to the typed
    // folder when Return went down in the same frame.
    pathField_->onEndEdit.addListener(*this, [this](const std::string&) { pathEnded_ = true; });
    errorLabel_ = overlay::label(overlay::element(window_.get(), "Error", {1, 1}, {-10, -52}, {350, 40}), 18,
                                 TextAnchor::MiddleLeft);
    errorLabel_->color = {1, 0.45f, 0.4f, 1};
    buildEntries();
    buildButtons();
}

void FileBrowserPanel::buildEntries() {
    for (int i = 0; i < entriesPerPage; ++i) {
        // Rows are 40 apart and 37 high, which leaves a gap of 3: row 0 sits at -100, row 1 at
        // -140 and row 2 at -180.
        auto* b = overlay::button(window_.get(), "Entry", "", {0.5f, 1}, {0, -100.0f - 40.0f * float(i)}, {860, 37});
        // The button keeps its row number, not an entry, since scrolling changes which entry the
        // row shows.
        b->onClick.addListener(*this, [this, i] { pressEntry(size_t(i)); });
        entryButtons_.push_back(b);
        entryLabels_.push_back(b->gameObject().child(0)->getComponent<Text>());
        entryLabels_.back()->alignment = TextAnchor::MiddleLeft;
    }
}

void FileBrowserPanel::buildButtons() {
    up_ = overlay::button(window_.get(), "Up", "Up", {0, 0}, {10, 10}, {130, 48});
    showAll_ = overlay::button(window_.get(), "ShowAll", "All files", {0, 0}, {150, 10}, {230, 48});
    showAllLabel_ = showAll_->gameObject().child(0)->getComponent<Text>();
    prev_ = overlay::button(window_.get(), "Previous", "<", {0.5f, 0}, {20, 10}, {90, 48});
    next_ = overlay::button(window_.get(), "Next", ">", {0.5f, 0}, {120, 10}, {90, 48});
    cancel_ = overlay::button(window_.get(), "Cancel", "Cancel", {1, 0}, {-10, 10}, {160, 48});
    // The handlers look the picker up at each press, so a press does nothing when there is no
    // desktop picker. They change only the browser or first_; the widgets follow at the next
    // show().
    up_->onClick.addListener(*this, [this] {
        if (auto* p = picker()) p->browser().up();
    });
    cancel_->onClick.addListener(*this, [this] {
        if (auto* p = picker()) p->cancel();
    });
    showAll_->onClick.addListener(*this, [this] {
        if (auto* p = picker()) p->browser().setShowAll(!p->browser().showAll());
    });
    // A whole page at a time; scrollBy stops at either end of the list.
    prev_->onClick.addListener(*this, [this] { scrollBy(-entriesPerPage); });
    next_->onClick.addListener(*this, [this] { scrollBy(entriesPerPage); });
}

DesktopFilePicker* FileBrowserPanel::picker() const {
    // Null when no picker service is there or when it is of another type, so callers test the
    // result.
    return dynamic_cast<DesktopFilePicker*>(engine().service<FilePicker>());
}

std::vector<Button*> FileBrowserPanel::entryButtons() const {
    std::vector<Button*> out;
    for (const auto& b : entryButtons_) out.push_back(b.get());
    return out;
}

std::vector<Text*> FileBrowserPanel::entryLabels() const {
    std::vector<Text*> out;
    for (const auto& t : entryLabels_) out.push_back(t.get());
    return out;
}

// True only while every widget handle is set. update() then leaves the whole panel alone if even
// one is gone, so show() and handleKeys() need no tests of their own.
bool FileBrowserPanel::widgetsAlive() const {
    bool alive = shade_ && window_ && folderLabel_ && errorLabel_ && pathField_ && up_ && showAll_ &&
                 showAllLabel_ && prev_ && next_ && cancel_;
    for (const auto& b : entryButtons_) alive = alive && b;
    for (const auto& t : entryLabels_) alive = alive && t;
    return alive;
}

void FileBrowserPanel::update() {
    DesktopFilePicker* p = picker();
    const bool open = p && p->browser().isOpen();
    if (!widgetsAlive()) return;
    // Keys come before drawing, so a moved selection or a new folder shows in the same frame.
    if (open) handleKeys(*p);
    // Keys may have closed it.
    const bool stillOpen = p && p->browser().isOpen();
    shade_->setActive(stillOpen);
    // Forgetting the folder while closed makes the next opening start at the top, even in the same
    // folder.
    if (stillOpen) show(*p);
    else shownFolder_.clear();
    // The note lasts one frame; otherwise an edit ended by a click elsewhere would make a later
    // Return go to the typed folder.
    pathEnded_ = false;
}

void FileBrowserPanel::handleKeys(DesktopFilePicker& picker) {
    const Input& input = engine().input();
    if (input.getKeyDown(Key::Escape)) {
        picker.cancel();
        return;
    }
    if (input.getKeyDown(Key::Return)) {
        // Asked before the focus, because ending the edit may already have taken the focus from
        // the field, and Return would then open the selected entry instead.
        if (pathEnded_) {
            // The field is emptied only when the folder could be entered, so a mistyped path stays
            // there to be corrected.
            if (picker.browser().go(pathField_->text())) pathField_->setTextWithoutNotify("");
        } else if (!input.textFieldFocused()) {
            picker.openSelected();
        }
        return;
    }
    // While a text field has the focus, the arrow keys belong to it and not to the list.
    if (input.textFieldFocused()) return;
    if (input.getKeyDown(Key::Down)) picker.browser().moveSelection(1);
    if (input.getKeyDown(Key::Up)) picker.browser().moveSelection(-1);
    // Only an arrow key pulls the view to the selection; done in every frame, it would undo
    // scrolling by wheel or button.
    if (input.getKeyDown(Key::Down) || input.getKeyDown(Key::Up)) keepSelectionShown();
}

void FileBrowserPanel::scrollBy(int rows) {
    const DesktopFilePicker* p = picker();
    if (!p) return;
    // The highest top row that still fills the page: 25 entries on a page of 10 would give 15. A
    // list shorter than a page gives 0, which also keeps the clamp's range valid.
    const int last = std::max(0, int(p->browser().entries().size()) - entriesPerPage);
    first_ = std::clamp(first_ + rows, 0, last);
}

// Moves the view by the least that brings the selection into it. On a page of 10 with first_ at 0,
// selecting entry 10 sets first_ to 1. A negative index means no selection and changes nothing.
void FileBrowserPanel::keepSelectionShown() {
    const DesktopFilePicker* p = picker();
    const int s = p ? p->browser().selected() : -1;
    if (s < 0) return;
    if (s < first_) first_ = s;
    if (s >= first_ + entriesPerPage) first_ = s - entriesPerPage + 1;
}

void FileBrowserPanel::show(DesktopFilePicker& picker) {
    const FileBrowser& b = picker.browser();
    // A changed folder starts at its top, while the same folder keeps its scroll position between
    // frames.
    if (b.folder().string() != shownFolder_) {
        shownFolder_ = b.folder().string();
        first_ = 0;
    }
    scrollBy(0);  // the listing may have shrunk
    folderLabel_->setPlainText(shownFolder_);
    errorLabel_->setPlainText(b.error());
    for (size_t i = 0; i < entryButtons_.size(); ++i) {
        const int index = first_ + int(i);
        const bool used = index < int(b.entries().size());
        entryButtons_[i]->gameObject().setActive(used);
        if (!used) continue;
        const auto& e = b.entries()[size_t(index)];
        entryLabels_[i]->setPlainText(e.folder ? e.name + "/" : e.name);
        // Set anew for each shown row, because after scrolling the same button stands for another
        // entry.
        entryButtons_[i]->image()->color = index == b.selected() ? kSelected : kEntry;
    }
    showAll_->gameObject().setActive(!anyKind(b.kind()));
    showAllLabel_->setPlainText(b.showAll() ? "Only " + kindName(b.kind()) : "All files");
    prev_->gameObject().setActive(first_ > 0);
    // Offered only while entries remain below the last row, as the previous button is only while
    // some lie above.
    next_->gameObject().setActive(first_ + entriesPerPage < int(b.entries().size()));
}

void FileBrowserPanel::pressEntry(size_t slot) {
    DesktopFilePicker* p = picker();
    if (!p) return;
    const int index = first_ + int(slot);
    // The listing may be shorter than when the rows were last drawn, so a press on a row past its
    // end is dropped.
    if (index >= int(p->browser().entries().size())) return;
    // openSelected() takes no index and works on the selection, so the pressed entry is selected
    // first.
    p->browser().select(index);
    p->openSelected();
}

}  // namespace engine
