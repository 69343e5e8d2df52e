/*
 * Lets the player pick an MP3 file, loads it and plays it through audioSource, with buttons and a
 * slider for control. A pick goes from SelecionarMP3 through arquivoSelecionado, which rejects
 * unsuitable paths, to the coroutine TocarMP3, which waits for the load before it sets the clip.
 * Each stage reports through the status line.
 */
#include "game/mods/Vkmp3.h"

#include "engine/audio/AudioLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"

namespace game {

namespace {
bool endsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the subtraction is unsigned and would wrap for a string
    // shorter than the suffix. The comparison is case-sensitive: "a.mp3" matches ".mp3", "a.MP3"
    // does not.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void Vkmp3::start() {
    auto bind = [this](const engine::Ref<engine::Button>& b, void (Vkmp3::*op)()) {
        if (!b) return;
        b->onClick.removeAllListeners();
        // op is copied into the listener, as bind's parameters are gone by the time a button is
        // pressed.
        b->onClick.addListener(*this, [this, op] { (this->*op)(); });
    };
    bind(fileBrowserButton, &Vkmp3::SelecionarMP3);
    bind(playButton, &Vkmp3::tocar);
    bind(pauseButton, &Vkmp3::pausar);
    if (volumeSlider) {
        volumeSlider->setMinValue(0);
        volumeSlider->setMaxValue(1);
        // The slider takes over the source's current volume before the listener is added, so this
        // first value is not written back to the source.
        if (audioSource) volumeSlider->setValue(audioSource->volume());
        volumeSlider->onValueChanged.addListener(*this, [this](float v) {
            if (audioSource) audioSource->setVolume(v);
        });
    }
}

void Vkmp3::status(const std::string& text) {
    // May hold a file name from the device: shown as written.
    if (statusText) statusText->setPlainText(text);
}

void Vkmp3::SelecionarMP3() {
    auto* picker = engine().service<engine::FilePicker>();
    if (!picker) {
        engine::Log::error("No file picker");
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare pointer.
    picker->pickFile(engine::FilePicker::anyKind,
                     [self = engine::Ref<Vkmp3>(this)](const std::optional<std::string>& path) {
                         if (self) self->arquivoSelecionado(path);
                     });
}

void Vkmp3::arquivoSelecionado(const std::optional<std::string>& path) {
    if (!path || path->empty()) {
        status("Nenhum arquivo selecionado.");
        return;
    }
    if (!endsWith(*path, ".mp3")) {
        status("Selecione apenas arquivos MP3!");
        return;
    }
    status("Carregando MP3...");
    startSequence(TocarMP3(*path));
}

// The path is taken by value: the coroutine outlives the call that started it, and a reference to
// the picker's string could dangle after the first wait.
engine::Sequence Vkmp3::TocarMP3(std::string path) {
    auto* loader = engine().service<engine::AudioLoader>();
    if (!loader) {
        status("Erro ao carregar MP3: no audio loader");
        co_return;
    }
    // The picked path is opened as a file, never turned into an address.
    auto request = loader->load(path);
    // request lives in the coroutine's frame, so the reference held by the condition stays valid
    // while the load is awaited.
    co_await engine::until([&request] { return request->isDone(); });
    if (!request->succeeded()) {
        status("Erro ao carregar MP3: " + request->error());
        co_return;
    }
    if (!audioSource) co_return;
    audioSource->setClip(request->clip());
    audioSource->play();
    status("Tocando: " + engine::Files::fileName(path));
}

void Vkmp3::tocar() {
    // Does nothing before a first clip is set, and a press during playback does not call play
    // again.
    if (audioSource && audioSource->clip() && !audioSource->isPlaying()) audioSource->play();
}

void Vkmp3::pausar() {
    if (audioSource && audioSource->isPlaying()) audioSource->pause();
}

}  // namespace game
