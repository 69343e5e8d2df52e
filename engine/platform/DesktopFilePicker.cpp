/*
 * Runs one file pick at a time on top of the file browser. pickFile keeps the callback in pending_
 * and opens the browser; a chosen file and a cancel both end in answer, which closes the browser,
 * posts the result to the main-thread queue and empties pending_. While pending_ is empty, pick
 * and cancel do nothing.
 */
#include "engine/platform/DesktopFilePicker.h"

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

DesktopFilePicker::DesktopFilePicker(Engine& engine, std::filesystem::path home, std::filesystem::path config)
    : engine_(engine), home_(std::move(home)), config_(std::move(config)) {}

std::filesystem::path DesktopFilePicker::startFolder(const std::string& kind) const {
    if (const SettingsStore* store = engine_.service<SettingsStore>()) {
        // A stored folder only chooses where the listing starts; one that is gone is passed over.
        std::filesystem::path last = store->getString(lastFolderKey);
        std::error_code ec;
        if (last.is_absolute() && std::filesystem::is_directory(last, ec)) return last;
    }
    return FileBrowser::startFolder(kind, home_, config_);
}

void DesktopFilePicker::pickFile(const std::string& kind, Callback done) {
    // The old pick must be answered first: answer closes the browser and clears pending_, which
    // would undo the new pick.
    if (pending_) answer(std::nullopt);
    pending_ = std::move(done);
    browser_.open(startFolder(kind), kind);
}

bool DesktopFilePicker::pick(const std::string& name) {
    std::string path = browser_.pathOf(name);
    if (path.empty() || !pending_) return false;
    if (SettingsStore* store = engine_.service<SettingsStore>()) {
        store->setString(lastFolderKey, browser_.folder().string());
        // Remembering the folder is a convenience: the pick goes on without it.
        if (auto saved = store->save(); !saved) Log::warning("Cannot remember the last folder: ", saved.error());
    }
    answer(path);
    return true;
}

bool DesktopFilePicker::openSelected() {
    const int i = browser_.selected();
    if (i < 0) return false;
    // A copy, since enter rebuilds the listing this entry lives in.
    const FileBrowser::Entry entry = browser_.entries()[size_t(i)];
    return entry.folder ? browser_.enter(entry.name) : pick(entry.name);
}

void DesktopFilePicker::cancel() {
    if (pending_) answer(std::nullopt);
}

void DesktopFilePicker::answer(std::optional<std::string> path) {
    browser_.close();
    engine_.mainThread().post([done = std::move(pending_), path = std::move(path)] { done(path); });
    // A moved-from std::function may still hold something, so it is emptied by hand.
    pending_ = nullptr;
}

}  // namespace engine
