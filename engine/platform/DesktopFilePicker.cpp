#include "engine/platform/DesktopFilePicker.h"

namespace engine {

DesktopFilePicker::DesktopFilePicker(Engine& engine, std::filesystem::path startFolder)
    : engine_(engine), startFolder_(std::move(startFolder)) {}

void DesktopFilePicker::pickFile(const std::string& kind, Callback done) {
    if (pending_) answer(std::nullopt);
    pending_ = std::move(done);
    browser_.open(startFolder_, kind);
}

bool DesktopFilePicker::pick(const std::string& name) {
    std::string path = browser_.pathOf(name);
    if (path.empty() || !pending_) return false;
    answer(path);
    return true;
}

void DesktopFilePicker::cancel() {
    if (pending_) answer(std::nullopt);
}

void DesktopFilePicker::answer(std::optional<std::string> path) {
    browser_.close();
    engine_.mainThread().post([done = std::move(pending_), path = std::move(path)] { done(path); });
    pending_ = nullptr;
}

}  // namespace engine
