#pragma once
// A device that makes no sound but keeps time like one: each frame it moves every playing voice on by that
// frame's game time times the voice's pitch, so a 2 s clip stops playing after 2 s of game time. It records
// every play and one-shot, for tests and headless runs to read.
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        VoiceId voice;
        std::string clip;  // the clip's name
        double time;       // game time of the call, seconds
        bool oneShot;
        float volume;  // for a one-shot: the voice's volume times its scale
        float pitch;
        bool loop;
    };

    explicit SilentAudioDevice(Engine& engine) : engine_(engine) {}

    // Called once a frame, after the clock has moved on.
    void poll() override;

    std::string backendName() const override { return "silent"; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId id) override;
    bool hasVoice(VoiceId id) const override { return voices_.count(id) != 0; }
    void setClip(VoiceId id, AudioClipPtr clip) override;
    void play(VoiceId id) override;
    void pause(VoiceId id) override;
    void resume(VoiceId id) override;
    void stop(VoiceId id) override;
    void playOneShot(VoiceId id, AudioClipPtr clip, float volumeScale) override;
    void setVolume(VoiceId id, float volume) override;
    void setPitch(VoiceId id, float pitch) override;
    void setLoop(VoiceId id, bool loop) override;
    void setDistortion(VoiceId id, float amount) override;
    void setSpatial(VoiceId id, bool spatial) override;
    void setPosition(VoiceId id, Vec3 position) override;
    void setListener(Vec3 position, Quat rotation) override;
    bool isPlaying(VoiceId id) const override;
    std::optional<VoiceState> voiceState(VoiceId id) const override;

    const std::vector<PlayRecord>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    size_t voiceCount() const { return voices_.size(); }
    Vec3 listenerPosition() const { return listenerPosition_; }
    Quat listenerRotation() const { return listenerRotation_; }

private:
    struct Shot {
        AudioClipPtr clip;
        double playhead = 0;
        float volumeScale = 1;
    };
    struct Voice {
        VoiceState state;
        std::vector<Shot> shots;
        bool resumeMain = false;  // the clip itself was sounding when the voice was paused
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void advance(Voice& v, double seconds);

    Engine& engine_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> played_;
    Vec3 listenerPosition_;
    Quat listenerRotation_;
};

}  // namespace engine
