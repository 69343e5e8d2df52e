#pragma once
// The game's built-in sounds, synthesised here from sine partials and filtered noise: engine loops at several
// speeds, horn, engine start, fan, turbo whistle, engine brake, the reversing beep, an interface click and the fuel pump's loop and stop. Everything is made from
// fixed seeds, so each build makes the same samples. Mono, 16-bit, 44.1 kHz.
//
// A looping sound holds a whole number of periods of every partial and of its noise, so its last sample runs
// straight into its first.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace soundgen {

constexpr int sampleRate = 44100;

struct BuiltinSound {
    std::string name;
    bool loops;
    engine::AudioClipPtr clip;
};

// A six-cylinder diesel at a steady `rpm`, about one second, looping.
engine::AudioClipPtr engineLoop(const std::string& name, double rpm);
engine::AudioClipPtr horn();
engine::AudioClipPtr engineStart();
engine::AudioClipPtr fan();
engine::AudioClipPtr turboWhistle();
// The exhaust brake's bark at high rpm, looping.
engine::AudioClipPtr engineBrake();
// The reversing warning: a half-second beep once a second, looping.
engine::AudioClipPtr reverseBeep();
engine::AudioClipPtr uiClick();
// A fuel pump running, with the fuel's rush through the hose, looping.
engine::AudioClipPtr pumpLoop();
// The pump's nozzle clunk and the hiss that dies away when pumping stops.
engine::AudioClipPtr pumpStop();

// Every built-in sound, under the clip names the vehicle set-up and the interface look for.
std::vector<BuiltinSound> builtinSounds();

}  // namespace soundgen
