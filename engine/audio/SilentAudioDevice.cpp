/*
 * Simulates playback by moving playheads. Callers change a voice through its id, and poll carries
 * the elapsed game time into each voice. A voice holds one main clip and a list of overlapping
 * one-shots, which share its pitch and its pause. Calls that name an unknown voice do nothing.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

SilentAudioDevice::Voice* SilentAudioDevice::find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioDevice::Voice* SilentAudioDevice::find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void SilentAudioDevice::poll() {
    double dt = engine_.time().deltaTime;
    if (dt <= 0) return;
    // Pitch scales the clip time that passes: a 0.5 s frame at pitch 2 moves the playheads by 1 s.
    for (auto& [id, voice] : voices_) advance(voice, dt * voice.state.pitch);
}

void SilentAudioDevice::advance(Voice& v, double seconds) {
    VoiceState& s = v.state;
    // A pause freezes the one-shots as well as the main clip, since both are moved below.
    if (s.paused) return;
    if (s.playing) {
        double length = s.clip->length();
        s.playhead += seconds;
        if (s.playhead >= length) {
            // A looping clip of zero length ends like a plain one, because fmod by zero would
            // leave the playhead as NaN.
            if (s.loop && length > 0) {
                // Keeps the overshoot, even across several rounds: a 2 s clip at 1.9 s moved by
                // 0.5 s goes on at 0.4 s.
                s.playhead = std::fmod(s.playhead, length);
            } else {
                s.playing = false;
                s.playhead = 0;
            }
        }
    }
    for (Shot& shot : v.shots) shot.playhead += seconds;
    std::erase_if(v.shots, [](const Shot& shot) { return shot.playhead >= shot.clip->length(); });
    s.oneShots = int(v.shots.size());
}

VoiceId SilentAudioDevice::createVoice() {
    VoiceId id = nextVoiceId();
    // Indexing the map is what creates the voice, with its default state.
    voices_[id];
    return id;
}

void SilentAudioDevice::destroyVoice(VoiceId id) { voices_.erase(id); }

void SilentAudioDevice::setClip(VoiceId id, AudioClipPtr clip) {
    Voice* v = find(id);
    // Setting the same clip again leaves playback alone. A different one, or null, ends the main
    // clip and the one-shots through stop.
    if (!v || v->state.clip == clip) return;
    stop(id);
    v->state.clip = std::move(clip);
}

void SilentAudioDevice::play(VoiceId id) {
    Voice* v = find(id);
    if (!v) return;
    VoiceState& s = v->state;
    // Starts over from the beginning even when already playing. Clearing the pause also lets
    // one-shots frozen by it run on.
    s.paused = false;
    s.playhead = 0;
    s.playing = s.clip != nullptr;
    if (s.playing) played_.push_back({id, s.clip->name(), engine_.time().time, false, s.volume, s.pitch, s.loop});
}

void SilentAudioDevice::pause(VoiceId id) {
    Voice* v = find(id);
    if (!v || v->state.paused || (!v->state.playing && v->shots.empty())) return;
    v->state.paused = true;
    // Saved before playing is cleared, so that a voice paused with only one-shots sounding does
    // not start its main clip on resume.
    v->resumeMain = v->state.playing;
    v->state.playing = false;
}

void SilentAudioDevice::resume(VoiceId id) {
    Voice* v = find(id);
    if (!v || !v->state.paused) return;
    v->state.paused = false;
    v->state.playing = v->resumeMain;
}

void SilentAudioDevice::stop(VoiceId id) {
    Voice* v = find(id);
    if (!v) return;
    // With the pause cleared too, a later resume does nothing; only play starts the clip again.
    v->state.playing = v->state.paused = false;
    v->state.playhead = 0;
    v->shots.clear();
    v->state.oneShots = 0;
}

void SilentAudioDevice::playOneShot(VoiceId id, AudioClipPtr clip, float volumeScale) {
    Voice* v = find(id);
    if (!v || !clip) return;
    float scale = saneVolume(volumeScale, 1);
    // Logged before the clip is moved into the shot below, as the record needs its name. The
    // volume is the one at the time of the call; later changes to the voice do not alter the
    // record.
    played_.push_back({id, clip->name(), engine_.time().time, true, v->state.volume * scale, v->state.pitch, false});
    v->shots.push_back({std::move(clip), 0, scale});
    v->state.oneShots = int(v->shots.size());
}

void SilentAudioDevice::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id)) v->state.volume = saneVolume(volume, v->state.volume);
}

void SilentAudioDevice::setPitch(VoiceId id, float pitch) {
    if (Voice* v = find(id)) v->state.pitch = sanePitch(pitch, v->state.pitch);
}

void SilentAudioDevice::setLoop(VoiceId id, bool loop) {
    if (Voice* v = find(id)) v->state.loop = loop;
}

void SilentAudioDevice::setDistortion(VoiceId id, float amount) {
    if (Voice* v = find(id)) v->state.distortion = saneVolume(amount, v->state.distortion);
}

void SilentAudioDevice::setSpatial(VoiceId id, bool spatial) {
    if (Voice* v = find(id)) v->state.spatial = spatial;
}

void SilentAudioDevice::setPosition(VoiceId id, Vec3 position) {
    if (Voice* v = find(id)) v->state.position = position;
}

void SilentAudioDevice::setListener(Vec3 position, Quat rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

bool SilentAudioDevice::isPlaying(VoiceId id) const {
    const Voice* v = find(id);
    return v && v->state.playing;
}

std::optional<VoiceState> SilentAudioDevice::voiceState(VoiceId id) const {
    const Voice* v = find(id);
    if (!v) return std::nullopt;
    return v->state;
}

}  // namespace engine
