#include "tests/engine/render/gl/GlTestWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/image/Picture.h"

namespace testing_support {

GlTestWindow::GlTestWindow(int width, int height) : width_(width), height_(height) {
    startXvfb();
    if (display_.empty()) {
        xvfbMissing_ = true;
        problem_ = "Xvfb is not available";
        return;
    }
    setenv("DISPLAY", display_.c_str(), 1);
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
    if (xvfb_ > 0) {
        kill(xvfb_, SIGTERM);
        waitpid(xvfb_, nullptr, 0);
    }
}

void GlTestWindow::startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    xvfb_ = fork();
    if (xvfb_ == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[16] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);  // blocks until ready, or EOF when Xvfb is missing
    close(fds[0]);
    if (n > 0) display_ = ":" + std::string(buf, size_t(n - (buf[n - 1] == '\n' ? 1 : 0)));
}

std::vector<uint8_t> GlTestWindow::readPixels() const {
    std::vector<uint8_t> pixels(size_t(width_ * height_ * 4));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GlTestWindow::savePng(const std::vector<uint8_t>& pixels, const std::string& file) const {
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(y * width_ * 4), width_ * 4,
                    flipped.begin() + std::ptrdiff_t((height_ - 1 - y) * width_ * 4));
    auto png = engine::encodePng(flipped.data(), width_, height_).valueOr({});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace testing_support
