/*
 * Starts a virtual X display, points SDL at it and opens a window with a GL 3.3 core context,
 * stopping at the first step that fails and leaving the reason in problem_. The destructor undoes
 * just the steps that succeeded. Pixels then go from the framebuffer through readPixels to
 * savePng, which turns the rows over before encoding them.
 */
#include "tests/engine/render/gl/GlTestWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/image/Picture.h"

namespace testing_support {

GlTestWindow::GlTestWindow(int width, int height)
    : width_(width), height_(height), xvfb_((std::to_string(width) + "x" + std::to_string(height) + "x24").c_str()) {
    if (xvfb_.display().empty()) {
        xvfbMissing_ = true;
        problem_ = "Xvfb is not available";
        return;
    }
    // DISPLAY has to be set before SDL_Init, which connects to the display it names. Both
    // variables stay set in the process after the window has gone.
    setenv("DISPLAY", xvfb_.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    sdl_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("truck", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window_) {
        problem_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) problem_ = SDL_GetError();
}

GlTestWindow::~GlTestWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

std::vector<uint8_t> GlTestWindow::readPixels() const {
    std::vector<uint8_t> pixels(size_t(width_ * height_ * 4));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GlTestWindow::savePng(const std::vector<uint8_t>& pixels, const std::string& file) const {
    std::vector<uint8_t> flipped(pixels.size());
    // Row y goes to row height_ - 1 - y: in a 320 x 240 picture, row 0 starts at byte 239 * 1280 =
    // 305920 of the copy.
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(y * width_ * 4), width_ * 4,
                    flipped.begin() + std::ptrdiff_t((height_ - 1 - y) * width_ * 4));
    auto png = engine::encodePng(flipped.data(), width_, height_).valueOr({});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace testing_support
