/*
 * Stores a load's outcome, raising the done flag after clip and error.
 */
#include "engine/audio/AudioLoadRequest.h"

namespace engine {

void AudioLoadRequest::finish(AudioClipPtr clip, std::string error) {
    clip_ = std::move(clip);
    error_ = std::move(error);
    done_ = true;
}

}  // namespace engine
