/*
 * Keeps a table of voices and applies their stored settings to OpenAL sources. open() sets up the
 * device and a current context before the object exists, because the OpenAL calls in the other
 * methods need one. Setters store a value before applying it, so a voice that got no source still
 * remembers its settings. Sources circulate between voices, one-shots and a spare list, while
 * buffers are cached by clip. poll() has to run regularly, or finished one-shots hold their
 * sources until their voice is stopped or destroyed.
 */
#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <climits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Metres; a source is at full volume within the reference distance and fades with the inverse of the distance.
constexpr float referenceDistance = 1.0f;
// With the clamped inverse model and OpenAL's default rolloff of 1, a source 4 m away has gain 1 /
// 4 = 0.25. Beyond this distance the gain stays at 1 / 500 instead of falling further.
constexpr float maxDistance = 500.0f;

// OpenAL is right-handed with -Z forward; our Z points forward.
void setVector(ALuint source, ALenum param, Vec3 v) { alSource3f(source, param, v.x, v.y, -v.z); }

// Source 0 stands for "no source" throughout and counts as stopped, so callers can ask without
// checking first.
ALint sourceState(ALuint source) {
    ALint state = AL_STOPPED;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The effects extension's calls, looked up once the context is current; all null without the extension.
struct Efx {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;

    // All or nothing: one missing entry point turns effects off, so code that passed this test may
    // call any of the pointers.
    bool available() const {
        return genEffects && deleteEffects && effecti && effectf && genSlots && deleteSlots && sloti;
    }

    static Efx load(ALCdevice* device) {
        Efx e;
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return e;
        e.genEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
        e.deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
        e.effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
        e.effectf = reinterpret_cast<LPALEFFECTF>(alGetProcAddress("alEffectf"));
        e.genSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
        e.deleteSlots =
            reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
        e.sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
        return e;
    }
};

}  // namespace

struct OpenALAudioDevice::Impl {
    struct Buffer {
        // Weak, so the cache does not keep a clip alive; expiry marks the buffer as ready to
        // delete.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    struct Shot {
        ALuint source = 0;
        // Held for as long as the shot exists, which keeps the clip's buffer from being deleted
        // while the source still uses it.
        AudioClipPtr clip;
        float volumeScale = 1;
    };
    struct Voice {
        ALuint source = 0;
        AudioClipPtr clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool spatial = false;
        bool paused = false;
        float distortion = 0;
        ALuint effect = 0, slot = 0;  // only while distortion is above 0 and the extension is there
        Vec3 position;
        std::vector<Shot> shots;
    };

    ALCdevice* device = nullptr;
    Efx efx;
    ALCcontext* context = nullptr;
    std::unordered_map<VoiceId, Voice> voices;
    // Keyed by address, which a later clip may reuse after the first is freed. The weak pointer in
    // the entry, not the key alone, tells whether the buffer belongs to the clip asked for.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::vector<ALuint> spareSources;
    bool warnedOutOfSources = false;

    // The order matters. Releasing voices moves their sources to the spare list, so that list is
    // deleted next; buffers follow, since OpenAL refuses to delete one that a source still holds.
    // The context must stop being current before it is destroyed, and the device closes last.
    // open() also relies on this when it fails half-way, hence the null checks.
    ~Impl() {
        for (auto& [id, v] : voices) release(v);
        for (ALuint s : spareSources) alDeleteSources(1, &s);
        for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    Voice* find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
    const Voice* find(VoiceId id) const {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    ALuint takeSource() {
        if (!spareSources.empty()) {
            ALuint s = spareSources.back();
            spareSources.pop_back();
            return s;
        }
        // Clears any older error, so the check below sees only the result of alGenSources.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedOutOfSources) Log::warning("Audio: out of OpenAL sources; some sounds are not heard");
            warnedOutOfSources = true;
            return 0;
        }
        return s;
    }

    // Takes the source out of use but keeps it for takeSource(). Clearing the buffer and the
    // effect send frees both for deletion and leaves nothing attached for the next user. Gain,
    // pitch and looping stay as they were, so whoever takes a spare source must set them again.
    void giveBack(ALuint source) {
        if (!source) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        if (efx.available()) alSource3i(source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
        spareSources.push_back(source);
    }

    // The sources go back first, which clears their sends, because an effect slot cannot be
    // deleted while a source still feeds it.
    void release(Voice& v) {
        for (Shot& shot : v.shots) giveBack(shot.source);
        v.shots.clear();
        giveBack(v.source);
        v.source = 0;
        dropEffect(v);
    }

    void dropEffect(Voice& v) {
        if (v.slot) efx.deleteSlots(1, &v.slot);
        if (v.effect) efx.deleteEffects(1, &v.effect);
        v.slot = v.effect = 0;
    }

    // Makes, tunes or drops the voice's distortion effect; false leaves the voice dry.
    bool prepareEffect(Voice& v) {
        if (!efx.available()) return false;
        if (v.distortion <= 0) {
            dropEffect(v);
            return false;
        }
        if (!v.effect) {
            alGetError();
            efx.genEffects(1, &v.effect);
            efx.genSlots(1, &v.slot);
            // One check covers both objects. If only one was made, dropEffect() deletes that one
            // and skips the other, whose id is still 0.
            if (alGetError() != AL_NO_ERROR) {
                dropEffect(v);
                return false;
            }
            efx.effecti(v.effect, AL_EFFECT_TYPE, AL_EFFECT_DISTORTION);
        }
        efx.effectf(v.effect, AL_DISTORTION_EDGE, v.distortion);
        // The effect's output level rises with the amount: 0.5 gives 0.05 + 0.225 = 0.275, and 1
        // gives 0.5.
        efx.effectf(v.effect, AL_DISTORTION_GAIN, 0.05f + 0.45f * v.distortion);
        // A slot copies its effect's values when given it, so it is given again after each change.
        efx.sloti(v.slot, AL_EFFECTSLOT_EFFECT, ALint(v.effect));
        return true;
    }

    // Connects the source's send 0 to the voice's slot, or to nothing when there is none. The
    // direct path is untouched, so the distorted sound is added to the dry one.
    void route(ALuint source, const Voice& v) {
        if (!source || !efx.available()) return;
        alSource3i(source, AL_AUXILIARY_SEND_FILTER, v.slot ? ALint(v.slot) : AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }

    // The buffer holding `clip`, uploaded on first use; 0 for an empty clip or a failed upload.
    ALuint bufferFor(const AudioClipPtr& clip) {
        if (!clip || clip->samples().empty()) return 0;
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.id;
            // Another clip now lives where a freed one was.
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        size_t bytes = clip->samples().size() * sizeof(int16_t);
        // OpenAL takes the size as a signed int. For 16-bit stereo at 44100 Hz, 176400 bytes a
        // second, the limit is reached after about 12174 seconds, or 3.4 hours.
        if (bytes > size_t(INT_MAX)) return 0;
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, clip->samples().data(), ALsizei(bytes), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            Log::warning("Audio: could not upload clip \"", clip->name(), "\"");
            return 0;
        }
        buffers[clip.get()] = {clip, id};
        return id;
    }

    // A source that is not spatial sits at the origin relative to the listener, so it moves along
    // with the listener and distance does not fade it.
    void place(ALuint source, const Voice& v) {
        alSourcei(source, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
        setVector(source, AL_POSITION, v.spatial ? v.position : Vec3());
    }

    // Settings a one-shot shares with its voice.
    void applyShared(ALuint source, const Voice& v, float volumeScale) {
        if (!source) return;
        alSourcef(source, AL_GAIN, v.volume * volumeScale);
        alSourcef(source, AL_PITCH, v.pitch);
        alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
        alSourcef(source, AL_MAX_DISTANCE, maxDistance);
        place(source, v);
        route(source, v);
    }

    // Looping is set on the main source alone, as one-shots must end by themselves for poll() to
    // collect them.
    void applyAll(Voice& v) {
        applyShared(v.source, v, 1);
        if (v.source) alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        for (Shot& shot : v.shots) applyShared(shot.source, v, shot.volumeScale);
    }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::open(const std::string& outputName, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (!impl->device) {
        error = outputName.empty() ? "no default output" : "no output named \"" + outputName + "\"";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "the output refused a context";
        // Returning here destroys impl, whose destructor closes the device that was already
        // opened.
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    impl->efx = Efx::load(impl->device);
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    Log::info("Audio: playing through ", name ? name : "OpenAL");
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioDevice::~OpenALAudioDevice() = default;

void OpenALAudioDevice::poll() {
    // Shots go before buffers: removing a shot detaches its buffer and drops its hold on the clip,
    // so a clip that nothing else holds loses its buffer in the same call. Paused shots are not
    // stopped and therefore stay.
    for (auto& [id, v] : impl_->voices)
        std::erase_if(v.shots, [&](const Impl::Shot& shot) {
            if (sourceState(shot.source) != AL_STOPPED) return false;
            impl_->giveBack(shot.source);
            return true;
        });
    std::erase_if(impl_->buffers, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

VoiceId OpenALAudioDevice::createVoice() {
    VoiceId id = nextVoiceId();
    Impl::Voice& v = impl_->voices[id];
    // May be 0 when OpenAL has no more sources. The voice still exists and keeps its settings, but
    // its own clip is not heard.
    v.source = impl_->takeSource();
    impl_->applyAll(v);
    return id;
}

void OpenALAudioDevice::destroyVoice(VoiceId id) {
    if (Impl::Voice* v = impl_->find(id)) {
        impl_->release(*v);
        impl_->voices.erase(id);
    }
}

bool OpenALAudioDevice::hasVoice(VoiceId id) const { return impl_->find(id) != nullptr; }

void OpenALAudioDevice::setClip(VoiceId id, AudioClipPtr clip) {
    Impl::Voice* v = impl_->find(id);
    // Setting the same clip again changes nothing, so playback goes on undisturbed.
    if (!v || v->clip == clip) return;
    // OpenAL rejects a new buffer on a source that is playing or paused, so the stop must come
    // first. It also ends the voice's one-shots.
    stop(id);
    v->clip = std::move(clip);
    if (v->source) alSourcei(v->source, AL_BUFFER, ALint(impl_->bufferFor(v->clip)));
}

void OpenALAudioDevice::play(VoiceId id) {
    Impl::Voice* v = impl_->find(id);
    if (!v || !v->source) return;
    v->paused = false;
    alSourceStop(v->source);
    alSourceRewind(v->source);
    ALint buffer = 0;
    alGetSourcei(v->source, AL_BUFFER, &buffer);
    // The buffer is 0 when there is no clip, the clip is empty or its upload failed; nothing
    // starts then.
    if (buffer) alSourcePlay(v->source);
}

void OpenALAudioDevice::pause(VoiceId id) {
    Impl::Voice* v = impl_->find(id);
    if (!v || v->paused) return;
    bool any = false;
    auto hold = [&](ALuint source) {
        if (sourceState(source) != AL_PLAYING) return;
        alSourcePause(source);
        any = true;
    };
    hold(v->source);
    for (Impl::Shot& shot : v->shots) hold(shot.source);
    // Set only if something was really playing, so pausing a silent voice leaves nothing for
    // resume() to do.
    v->paused = any;
}

void OpenALAudioDevice::resume(VoiceId id) {
    Impl::Voice* v = impl_->find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    auto carryOn = [](ALuint source) {
        // Only paused sources continue. Calling alSourcePlay on one that had already finished
        // would start it again from the beginning.
        if (sourceState(source) == AL_PAUSED) alSourcePlay(source);
    };
    carryOn(v->source);
    for (Impl::Shot& shot : v->shots) carryOn(shot.source);
}

void OpenALAudioDevice::stop(VoiceId id) {
    Impl::Voice* v = impl_->find(id);
    if (!v) return;
    v->paused = false;
    if (v->source) {
        alSourceStop(v->source);
        alSourceRewind(v->source);
    }
    for (Impl::Shot& shot : v->shots) impl_->giveBack(shot.source);
    v->shots.clear();
}

void OpenALAudioDevice::playOneShot(VoiceId id, AudioClipPtr clip, float volumeScale) {
    Impl::Voice* v = impl_->find(id);
    ALuint buffer = impl_->bufferFor(clip);
    if (!v || !buffer) return;
    ALuint source = impl_->takeSource();
    if (!source) return;
    Impl::Shot shot{source, std::move(clip), saneVolume(volumeScale, 1)};
    // A spare source may have belonged to a looping voice, so looping is switched off explicitly.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // Needs the stored scale, because the shot's gain is the voice's volume times that scale: 0.5
    // × 0.5 plays at 0.25. applyAll() uses the same scale again when the voice's volume changes
    // later.
    impl_->applyShared(source, *v, shot.volumeScale);
    alSourcePlay(source);
    v->shots.push_back(std::move(shot));
}

void OpenALAudioDevice::setVolume(VoiceId id, float volume) {
    if (Impl::Voice* v = impl_->find(id)) {
        v->volume = saneVolume(volume, v->volume);
        impl_->applyAll(*v);
    }
}

void OpenALAudioDevice::setPitch(VoiceId id, float pitch) {
    if (Impl::Voice* v = impl_->find(id)) {
        v->pitch = sanePitch(pitch, v->pitch);
        impl_->applyAll(*v);
    }
}

void OpenALAudioDevice::setLoop(VoiceId id, bool loop) {
    if (Impl::Voice* v = impl_->find(id)) {
        v->loop = loop;
        if (v->source) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenALAudioDevice::setDistortion(VoiceId id, float amount) {
    Impl::Voice* v = impl_->find(id);
    if (!v) return;
    float sane = saneVolume(amount, v->distortion);
    // An unchanged amount is skipped unless it is above 0 and no effect exists; then the call goes
    // on and tries once more to make one.
    if (sane == v->distortion && (sane <= 0 || v->effect)) return;
    v->distortion = sane;
    impl_->prepareEffect(*v);
    impl_->route(v->source, *v);
    for (Impl::Shot& shot : v->shots) impl_->route(shot.source, *v);
}

void OpenALAudioDevice::setSpatial(VoiceId id, bool spatial) {
    if (Impl::Voice* v = impl_->find(id)) {
        v->spatial = spatial;
        impl_->applyAll(*v);
    }
}

void OpenALAudioDevice::setPosition(VoiceId id, Vec3 position) {
    Impl::Voice* v = impl_->find(id);
    if (!v) return;
    // Stored even when the voice is not spatial, so setSpatial(true) can place it at the latest
    // position straight away.
    v->position = position;
    if (!v->spatial) return;
    if (v->source) impl_->place(v->source, *v);
    for (Impl::Shot& shot : v->shots) impl_->place(shot.source, *v);
}

void OpenALAudioDevice::setListener(Vec3 position, Quat rotation) {
    Vec3 at = rotation * Vec3::forward();
    Vec3 up = rotation * Vec3::up();
    // Z is negated just as for sources, so both share one space. The orientation array holds the
    // forward vector first, then up.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    ALfloat orientation[6] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

bool OpenALAudioDevice::isPlaying(VoiceId id) const {
    const Impl::Voice* v = impl_->find(id);
    // Looks at the voice's main source only; running one-shots do not count.
    return v && sourceState(v->source) == AL_PLAYING;
}

std::optional<VoiceState> OpenALAudioDevice::voiceState(VoiceId id) const {
    const Impl::Voice* v = impl_->find(id);
    if (!v) return std::nullopt;
    VoiceState s;
    s.clip = v->clip;
    s.volume = v->volume;
    s.pitch = v->pitch;
    s.distortion = v->distortion;
    s.loop = v->loop;
    s.spatial = v->spatial;
    s.position = v->position;
    s.paused = v->paused;
    s.playing = sourceState(v->source) == AL_PLAYING;
    // With a source, volume, pitch and loop are read back from OpenAL and replace the stored
    // values, so the result shows what is really applied. Without one, the stored values stand.
    if (v->source) {
        ALint loop = 0;
        ALfloat offset = 0;
        alGetSourcef(v->source, AL_GAIN, &s.volume);
        alGetSourcef(v->source, AL_PITCH, &s.pitch);
        alGetSourcei(v->source, AL_LOOPING, &loop);
        alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
        s.loop = loop == AL_TRUE;
        s.playhead = offset;
    }
    for (const Impl::Shot& shot : v->shots) {
        ALint state = sourceState(shot.source);
        if (state == AL_PLAYING || state == AL_PAUSED) ++s.oneShots;
    }
    return s;
}

}  // namespace engine
