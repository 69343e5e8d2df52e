/*
 * Sorts SDL's application and window events into pause, resume or neither, and passes on only
 * changes of the remembered state.
 */
#include "engine/window/WindowPauseEvents.h"

#include "engine/core/Engine.h"

namespace engine {

void WindowPauseEvents::handle(const SDL_Event& e, Engine& engine) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return report(true, engine);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return report(false, engine);
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        report(true, engine);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        report(false, engine);
        break;
    default:
        break;
    }
}

void WindowPauseEvents::report(bool paused, Engine& engine) {
    // Minimised followed by hidden asks for a pause twice; the second stops here.
    if (paused == paused_) return;
    // Stored before notifying, so paused() is already current during the call.
    paused_ = paused;
    engine.notifyApplicationPause(paused);
}

}  // namespace engine
