/*
 * Drives one audio source from the first clip: hold() serves lasting sounds and trigger() restarts
 * one, both through prepare(), which brings clip, volume and pitch up to date. Without a source or
 * a clip, nothing is played.
 */
#include "engine/vehicle/VehicleSoundComponent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSource* VehicleSoundComponent::source() const { return source_.get(); }

void VehicleSoundComponent::setFirstClip(AudioClipPtr clip) {
    if (!clip) return;
    if (clips.empty())
        clips.push_back(std::move(clip));
    else
        clips.front() = std::move(clip);
}

void VehicleSoundComponent::makeSource(GameObject& vehicle, const char* name, bool loop) {
    if (!firstClip()) return;
    GameObject* g = vehicle.scene().createObject(name, &vehicle);
    auto* s = g->addComponent<AudioSource>();
    s->setClip(firstClip());
    s->setLoop(loop);
    s->setSpatial(true);
    s->setPlayOnAwake(false);
    source_ = s;
}

bool VehicleSoundComponent::prepare(float volume, float pitch, bool muted) const {
    AudioSource* s = source();
    if (!s || !firstClip()) return false;
    // Compared first, so an unchanged clip is not set again on a playing source every frame.
    if (s->clip() != firstClip()) s->setClip(firstClip());
    s->setVolume(muted ? 0 : volume);
    s->setPitch(pitch);
    return true;
}

void VehicleSoundComponent::hold(bool on, float volume, float pitch, bool muted) const {
    AudioSource* s = source();
    // Stopping does not go through prepare(), so it still works once the clip list has been
    // emptied.
    if (!on) {
        if (s && s->isPlaying()) s->stop();
        return;
    }
    if (prepare(volume, pitch, muted) && !s->isPlaying()) s->play();
}

void VehicleSoundComponent::trigger(float volume, float pitch, bool muted) const {
    if (!prepare(volume, pitch, muted)) return;
    // The source cannot be null here, because prepare() has just returned true.
    source()->stop();
    source()->play();
}

}  // namespace engine
