#pragma once
// What a settings menu may ask of the device: system memory and processors from the OS, and video memory as the
// window's GL driver reports it (set by whoever opens the window; 0 headless or when the driver reports none).
// One per engine, as a service.
#include "engine/core/Engine.h"

namespace engine {

class DeviceFacts : public Service {
public:
    int videoMemoryMB = 0;

    // Physical memory in MB; 0 when the OS does not say.
    static int systemMemoryMB();
    // Logical processors; at least 1.
    static int processorCount();

    // The engine's facts, created on first use.
    static DeviceFacts& of(Engine& engine);
};

}  // namespace engine
