#pragma once
// The desktop's form of the application going to the background: the window minimised or hidden is a pause,
// restored or shown again a resume (the mobile background events count too). Each change is reported once to
// Engine::notifyApplicationPause, however many of these events a window manager sends for it.
#include <SDL.h>

namespace engine {

class Engine;

class WindowPauseEvents {
public:
    void handle(const SDL_Event& e, Engine& engine);
    bool paused() const { return paused_; }

private:
    void report(bool paused, Engine& engine);

    bool paused_ = false;
};

}  // namespace engine
