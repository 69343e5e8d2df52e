#pragma once
// The sound output of one engine, registered as the service AudioDevice. A device plays voices: one voice per
// audio source, holding that source's clip and settings, plus the one-shots started on it. Voice ids are unique
// across every device of the process, so an id kept from a replaced device is simply unknown to the new one.
//
// Two back ends: OpenAL (openAudioDevice) and a silent one that keeps time with game time and records what was
// played (SilentAudioDevice), for headless runs and tests. All calls come from the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

using VoiceId = uint64_t;

// What the device holds for one voice, read back from the back end.
struct VoiceState {
    AudioClipPtr clip;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    bool spatial = false;
    float volume = 1;
    float pitch = 1;
    float distortion = 0;
    Vec3 position;
    double playhead = 0;  // seconds into the clip
    int oneShots = 0;     // one-shots still sounding on this voice
};

class AudioDevice : public Service {
public:
    static constexpr float minPitch = 0.01f;
    static constexpr float maxPitch = 10.0f;

    // "OpenAL" or "silent".
    virtual std::string backendName() const = 0;

    virtual VoiceId createVoice() = 0;
    // Stops the voice and its one-shots and forgets it. Unknown ids are ignored, here and below.
    virtual void destroyVoice(VoiceId id) = 0;
    virtual bool hasVoice(VoiceId id) const = 0;

    // A different clip stops the voice first.
    virtual void setClip(VoiceId id, AudioClipPtr clip) = 0;
    // Plays the clip from its start (also when already playing or paused).
    virtual void play(VoiceId id) = 0;
    // Holds the voice and its one-shots where they are; resume carries on from there.
    virtual void pause(VoiceId id) = 0;
    virtual void resume(VoiceId id) = 0;
    // Stops the voice and its one-shots; the next play starts from the beginning.
    virtual void stop(VoiceId id) = 0;
    // Plays `clip` once over whatever the voice plays, at the voice's volume times `volumeScale`, following the
    // voice's pitch and position.
    virtual void playOneShot(VoiceId id, AudioClipPtr clip, float volumeScale) = 0;

    // 0..1.
    virtual void setVolume(VoiceId id, float volume) = 0;
    // Playback speed factor, minPitch..maxPitch (2 plays an octave up in half the time).
    virtual void setPitch(VoiceId id, float pitch) = 0;
    virtual void setLoop(VoiceId id, bool loop) = 0;
    // 0..1 of overdrive on the voice and its one-shots. 0 adds nothing; other amounts are heard where the back
    // end can distort (OpenAL with its effects extension) and are kept by every back end.
    virtual void setDistortion(VoiceId id, float amount) = 0;
    // A spatial voice is heard from its position relative to the listener; others play as they are.
    virtual void setSpatial(VoiceId id, bool spatial) = 0;
    // World position in metres (our axes: Y up, Z forward).
    virtual void setPosition(VoiceId id, Vec3 position) = 0;
    virtual void setListener(Vec3 position, Quat rotation) = 0;

    // True while the clip sounds (not while paused, not once a non-looping clip has reached its end).
    virtual bool isPlaying(VoiceId id) const = 0;
    virtual std::optional<VoiceState> voiceState(VoiceId id) const = 0;

protected:
    static VoiceId nextVoiceId();
    // The value to store for a requested volume or pitch: clamped to its range; not finite keeps `current`.
    static float saneVolume(float requested, float current);
    static float sanePitch(float requested, float current);
};

// The OpenAL device on the named output (empty: the system's default). When no output opens, logs a warning
// and returns a silent device instead, so the game runs on without sound.
std::unique_ptr<AudioDevice> openAudioDevice(Engine& engine, const std::string& outputName = {});

}  // namespace engine
