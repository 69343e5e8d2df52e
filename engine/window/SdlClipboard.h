#pragma once
// The desktop's clipboard through SDL; needs SDL's video started (an open GameWindow). A failure is logged.
#include "engine/platform/Clipboard.h"

namespace engine {

class SdlClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
};

}  // namespace engine
