#pragma once
// SDL events into the engine's input state and the scene's finger events (private to engine/window).
#include <SDL.h>

#include <unordered_map>

namespace engine {

class Engine;

class SdlInput {
public:
    // Opens the device's accelerometer, where it has one (SDL's sensors started), for the tilt; closed before
    // SDL quits.
    void openAccelerometer();
    void closeAccelerometer();
    // `height` is the drawing area's height in pixels: SDL counts y down from the top, we count it up.
    void handle(const SDL_Event& e, Engine& engine, float width, float height, float pixelsPerPoint);

private:
    int fingerFor(SDL_FingerID id);
    std::unordered_map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine
