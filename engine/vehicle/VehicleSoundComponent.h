#pragma once
// Base of a vehicle's sound components: a clip list whose first clip is the one played, and the AudioSource
// made for it at set-up on a child of the vehicle. Replacing the first clip takes effect at the next play (a
// looping sound restarts with it at the next frame). Muted, a sound keeps playing at volume 0, so its source
// stays active for code that looks sources up by their clips' names.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class GameObject;

// What the sound components read of their vehicle in one frame.
struct VehicleSoundFrame {
    float dt = 0;         // seconds
    float rpm = 0;        // 0 at idle, 1 at the limiter
    float load = 0;       // engine torque over its peak, 0..1
    bool ignition = false;  // starting or running
    bool running = false;
    bool horn = false;
    bool reverse = false;  // a reverse gear is in
    bool muted = false;
};

class VehicleSoundComponent {
public:
    std::vector<AudioClipPtr> clips;

    AudioClipPtr firstClip() const { return clips.empty() ? nullptr : clips.front(); }
    // A null clip is refused.
    void setFirstClip(AudioClipPtr clip);
    AudioSource* source() const;
    // A spatial source on a new child `name` of `vehicle`, holding the first clip; none without a clip.
    void makeSource(GameObject& vehicle, const char* name, bool loop);
    // Takes over the source of `other` (the same component before new values were given).
    void keepSource(const VehicleSoundComponent& other) { source_ = other.source_; }

protected:
    // Keeps the source playing the first clip (when `on`) or stopped.
    void hold(bool on, float volume, float pitch, bool muted) const;
    // Plays the first clip from its start.
    void trigger(float volume, float pitch, bool muted) const;

private:
    bool prepare(float volume, float pitch, bool muted) const;
    Ref<AudioSource> source_;
};

}  // namespace engine
