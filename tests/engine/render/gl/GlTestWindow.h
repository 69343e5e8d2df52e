#pragma once
// A GL 3.3 core window on a private Xvfb display, for tests that draw and read back pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/render/gl/Xvfb.h"

struct SDL_Window;

namespace testing_support {

class GlTestWindow {
public:
    GlTestWindow(int width, int height);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    // Empty when the window is ready; else why not (a missing Xvfb is a reason to skip, not to fail).
    const std::string& problem() const { return problem_; }
    bool xvfbMissing() const { return xvfbMissing_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The bound framebuffer's RGBA pixels, rows bottom up as GL gives them.
    std::vector<uint8_t> readPixels() const;
    // Writes the pixels as a PNG, top row first.
    void savePng(const std::vector<uint8_t>& pixels, const std::string& file) const;

private:
    int width_, height_;
    Xvfb xvfb_;  // declared first, so it stops after the window has gone
    std::string problem_;
    bool xvfbMissing_ = false;
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace testing_support
