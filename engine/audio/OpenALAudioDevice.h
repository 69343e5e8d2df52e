#pragma once
// The device that plays through OpenAL. Each voice is one OpenAL source; one-shots borrow extra sources that are
// handed back once they finish. Clips are uploaded once into buffers shared by every voice that plays them, and
// a buffer goes when no one holds its clip any more. A voice with distortion above 0 sends through an effect slot
// of its own holding a distortion effect, made when the amount first rises above 0 and given back at 0; without
// the effects extension the amount is only kept.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALAudioDevice : public AudioDevice {
public:
    // Opens the named output (empty: the default). Null with `error` set when no output opens.
    static std::unique_ptr<OpenALAudioDevice> open(const std::string& outputName, std::string& error);
    ~OpenALAudioDevice() override;

    // Hands back finished one-shot sources and buffers whose clips are gone.
    void poll() override;

    std::string backendName() const override { return "OpenAL"; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId id) override;
    bool hasVoice(VoiceId id) const override;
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

private:
    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
