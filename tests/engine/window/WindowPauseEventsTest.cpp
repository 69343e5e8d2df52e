// Window events as SDL delivers them, read without a display: which of them reach the scene as a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/window/WindowPauseEvents.h"
#include "tests/common/TestWorld.h"

namespace {

// Records every pause callback in order, so repeated or missing notifications show up as well as
// wrong values.
class PauseProbe : public engine::Component {
public:
    // Belongs to the test and must be set before the first callback, which writes through it
    // unchecked.
    std::vector<bool>* calls = nullptr;
    void onApplicationPause(bool paused) override { calls->push_back(paused); }
};

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL keeps the window event id in a single byte, hence the narrowing from the enum.
    e.window.event = Uint8(id);
    return e;
}

SDL_Event appEvent(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One scenario: the events in delivery order and the exact callbacks they must cause, true for a
// pause and false for a resume.
struct Case {
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<bool> reported;
};

// Callbacks follow changes of state, not events. Hidden plus minimised gives one true, and shown
// plus restored gives one false, so four events yield two calls. A shown event with no pause
// before it yields none.
TEST(WindowPauseEvents, ReportsEachChangeOnce) {
    const Case cases[] = {
        {"minimised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {true}},
        {"hidden", {windowEvent(SDL_WINDOWEVENT_HIDDEN)}, {true}},
        {"minimised then restored",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {true, false}},
        {"hidden and minimised, shown and restored (one change each)",
         {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {true, false}},
        {"minimised then maximised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
         {true, false}},
        {"shown at opening is no resume", {windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_EXPOSED)},
         {}},
        {"focus and resizing are no pause",
         {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_RESIZED),
          windowEvent(SDL_WINDOWEVENT_LEAVE)},
         {}},
        {"mobile background and foreground",
         {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
         {true, false}},
        {"twice minimised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED),
                             windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {true, false, true, false}},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, call list and event reader, so a pause left open by one
        // case cannot leak into the next.
        testing_support::TestWorld world;
        std::vector<bool> calls;
        world.load([&](engine::Scene& scene) { scene.createObject("Probe")->addComponent<PauseProbe>()->calls = &calls; });
        engine::WindowPauseEvents pause;
        for (const SDL_Event& e : c.events) pause.handle(e, world.engine());
        EXPECT_EQ(calls, c.reported) << c.name;
        // The reader's own state must agree with the last callback; with no callback at all it
        // must still say not paused.
        EXPECT_EQ(pause.paused(), !c.reported.empty() && c.reported.back()) << c.name;
    }
}

}  // namespace
