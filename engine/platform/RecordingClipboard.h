#pragma once
// The headless clipboard: keeps every text put on it, in order, and reads back the last.
#include <string>
#include <vector>

#include "engine/platform/Clipboard.h"

namespace engine {

class RecordingClipboard : public Clipboard {
public:
    void setText(const std::string& text) override { writes_.push_back(text); }
    std::string text() const override { return writes_.empty() ? std::string() : writes_.back(); }
    const std::vector<std::string>& writes() const { return writes_; }

private:
    std::vector<std::string> writes_;
};

}  // namespace engine
