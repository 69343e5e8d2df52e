/*
 * Passes the object's position and rotation to the audio device, or does nothing when there is
 * none.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioListener::lateUpdate() {
    if (AudioDevice* d = engine().service<AudioDevice>()) d->setListener(transform().position(), transform().rotation());
}

}  // namespace engine
