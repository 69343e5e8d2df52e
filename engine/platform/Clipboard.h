#pragma once
// The system clipboard, as a platform service: the window's (SDL) while a window is open, a recording one
// headless.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class Clipboard : public Service {
public:
    virtual void setText(const std::string& text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string text() const = 0;
};

}  // namespace engine
