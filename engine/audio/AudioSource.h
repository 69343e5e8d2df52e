#pragma once
// Plays clips from a scene object. The source asks the engine's AudioDevice service for a voice on first play
// and gives it back when destroyed; without a device it stays quiet. A spatial source is heard from its object's
// position, followed every frame after the updates.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy takes the clip and the settings; it plays nothing until told to.
    AudioSource(const AudioSource& o);

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops what plays.
    void setClip(AudioClipPtr clip);

    // Carries on after pause(); otherwise plays the clip from its start. A disabled source plays nothing.
    void play();
    void pause();
    void stop();
    // Plays `clip` once over whatever this source plays, at volume() × volumeScale.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1);
    // The clip sounds (one-shots aside).
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    // The device's voice for this source; 0 before its first play.
    VoiceId voiceId() const { return voice_; }

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // 0..1.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Speed factor, AudioDevice::minPitch..maxPitch.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // 0..1 of overdrive; 0 adds nothing (see AudioDevice::setDistortion).
    float distortion() const { return distortion_; }
    void setDistortion(float amount);
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial);
    // Plays the clip each time the source becomes enabled and active.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    AudioDevice* device() const;
    // The voice on the current device, made (with every setting) when asked and missing; null device: none.
    AudioDevice* deviceWithVoice(bool create);

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    float distortion_ = 0;
    bool loop_ = false;
    bool spatial_ = false;
    bool playOnAwake_ = false;
    VoiceId voice_ = 0;
};

}  // namespace engine
