/*
 * Keeps a source's settings in its own fields and mirrors them onto a device voice, which is made
 * at the first play or one-shot. Setters store the value and forward it only when a voice exists;
 * deviceWithVoice(true) copies the stored settings to a new voice, so earlier changes are not
 * lost. Disabling the component stops the voice, destroying it releases the voice, and lateUpdate
 * makes a spatial voice follow the object.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Leaves voice_ out, so that a copy does not steer or destroy the original's voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      distortion_(o.distortion_),
      loop_(o.loop_),
      spatial_(o.spatial_),
      playOnAwake_(o.playOnAwake_) {}

AudioDevice* AudioSource::device() const { return engine().service<AudioDevice>(); }

// A non-null result means voice_ is known to the device, so callers may use it at once. After a
// device has been replaced the old id fails hasVoice, and `create` then decides between a fresh
// voice with the stored settings and null.
AudioDevice* AudioSource::deviceWithVoice(bool create) {
    AudioDevice* d = device();
    if (!d) return nullptr;
    if (voice_ && d->hasVoice(voice_)) return d;
    if (!create) return nullptr;
    voice_ = d->createVoice();
    d->setVolume(voice_, volume_);
    d->setPitch(voice_, pitch_);
    d->setLoop(voice_, loop_);
    d->setDistortion(voice_, distortion_);
    d->setSpatial(voice_, spatial_);
    d->setPosition(voice_, transform().position());
    d->setClip(voice_, clip_);
    return d;
}

void AudioSource::setClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    if (AudioDevice* d = deviceWithVoice(false)) d->setClip(voice_, clip_);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Audio: cannot play a disabled audio source on \"", gameObject().name(), "\"");
        return;
    }
    AudioDevice* d = deviceWithVoice(true);
    if (!d) return;
    // A paused voice carries on from where it was held; one that is already playing starts again
    // from the beginning.
    auto state = d->voiceState(voice_);
    if (state && state->paused)
        d->resume(voice_);
    else
        d->play(voice_);
}

void AudioSource::pause() {
    if (AudioDevice* d = deviceWithVoice(false)) d->pause(voice_);
}

void AudioSource::stop() {
    if (AudioDevice* d = deviceWithVoice(false)) d->stop(voice_);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("Audio: cannot play a disabled audio source on \"", gameObject().name(), "\"");
        return;
    }
    if (AudioDevice* d = deviceWithVoice(true)) d->playOneShot(voice_, std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const {
    // Asks the device directly, since deviceWithVoice can change voice_ and is not callable from a
    // const method.
    AudioDevice* d = device();
    return d && voice_ && d->isPlaying(voice_);
}

double AudioSource::time() const {
    AudioDevice* d = device();
    auto state = d && voice_ ? d->voiceState(voice_) : std::nullopt;
    return state ? state->playhead : 0.0;
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* d = deviceWithVoice(false)) d->setLoop(voice_, loop_);
}

void AudioSource::setVolume(float volume) {
    // A NaN or infinite request leaves the stored volume alone, and the device is then sent the
    // old value again.
    if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = deviceWithVoice(false)) d->setVolume(voice_, volume_);
}

void AudioSource::setPitch(float pitch) {
    if (std::isfinite(pitch)) pitch_ = std::clamp(pitch, AudioDevice::minPitch, AudioDevice::maxPitch);
    if (AudioDevice* d = deviceWithVoice(false)) d->setPitch(voice_, pitch_);
}

void AudioSource::setDistortion(float amount) {
    if (std::isfinite(amount)) distortion_ = std::clamp(amount, 0.0f, 1.0f);
    if (AudioDevice* d = deviceWithVoice(false)) d->setDistortion(voice_, distortion_);
}

void AudioSource::setSpatial(bool spatial) {
    spatial_ = spatial;
    if (AudioDevice* d = deviceWithVoice(false)) {
        d->setSpatial(voice_, spatial_);
        // lateUpdate skips voices that are not spatial, so the position on the device may be stale
        // by now; sending it here avoids a wait for the next lateUpdate.
        d->setPosition(voice_, transform().position());
    }
}

void AudioSource::onEnable() {
    // Happens at every enabling, not just the first: a source switched off and on again restarts
    // its clip, as onDisable stopped the voice.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (AudioDevice* d = deviceWithVoice(false)) d->destroyVoice(voice_);
    // Back to 0, so later queries such as isPlaying() answer without asking the device about a
    // destroyed voice.
    voice_ = 0;
}

void AudioSource::lateUpdate() {
    if (!spatial_ || !voice_) return;
    if (AudioDevice* d = deviceWithVoice(false)) d->setPosition(voice_, transform().position());
}

}  // namespace engine
