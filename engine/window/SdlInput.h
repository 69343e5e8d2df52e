#pragma once
// SDL events into the engine's input state and the scene's finger events (private to engine/window).
#include <SDL.h>

#include <unordered_map>

#include "engine/core/Math.h"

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
    // Once a frame, after the frame's events: moves the desktop pinch on by one step.
    void endEvents(Engine& engine);

    // The desktop pinch, for a person without a touch screen: the mouse wheel, or a trackpad pinch where SDL
    // reports one, over no interface element becomes two fingers put down either side of the pointer, spread
    // apart (wheel up) or drawn together over the next frame, and lifted in the one after; what turns the wheel
    // meanwhile makes the next pinch. Over the interface the wheel scrolls as before. Pixels.
    static constexpr int kPinchFingerA = 1000, kPinchFingerB = 1001;
    static constexpr float kPinchHalfSpread = 60;
    // Spread change per wheel notch: the driving camera's zoom moves 2 units per notch.
    static constexpr float kPinchPerNotch = 20;
    // Notches per unit of SDL's normalised pinch distance.
    static constexpr float kNotchesPerTrackpadPinch = 25;

private:
    int fingerFor(SDL_FingerID id);
    void queuePinch(Vec2 pointer, float notches);

    enum class Pinch { Idle, Down, Moved };
    Pinch pinch_ = Pinch::Idle;
    float pinchNotches_ = 0, pinchQueued_ = 0;
    Vec2 pinchCentre_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine
