/*
 * Turns stored file paths into the truck's sounds. carregarAudios finds the vehicle and starts one
 * load per non-empty path; the answer to each load reaches substituir, which looks its kind up in
 * kReplacements. The swap goes by clip name, so the replacement takes over the name of the clip it
 * replaces.
 */
#include "game/trucks/SonsCaminhoes.h"

#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/trucks/TruckNames.h"

namespace game {
namespace {

struct Replacement {
    const char* tipo;
    const char* clip;
    // Returns a reference, so the caller changes the vehicle's own sound component and not a copy;
    // the captureless lambdas below convert to this plain function pointer.
    engine::VehicleSoundComponent& (*component)(engine::VehicleSound&);
    const char* log;
};

const Replacement kReplacements[] = {
    {"Buzina", "Horn", [](engine::VehicleSound& s) -> engine::VehicleSoundComponent& { return s.horn; },
      "Áudio Buzina substituído!"},
    {"Partida", "EngineStart", [](engine::VehicleSound& s) -> engine::VehicleSoundComponent& { return s.engineStartStop; },
      "Áudio Partida substituído!"},
    {"Rpm500", "EngineFan", [](engine::VehicleSound& s) -> engine::VehicleSoundComponent& { return s.engineFan; },
      "Áudio Rpm500 substituído!"},
    {"Rpm1500", "SemiTruck", [](engine::VehicleSound& s) -> engine::VehicleSoundComponent& { return s.engineRunning; },
      "Áudio Rpm1500 substituído!"},
};

const Replacement* rowOf(const std::string& tipo) {
    for (const auto& r : kReplacements) {
        if (tipo == r.tipo) return &r;
    }
    // A kind without a row, such as "PenteNaTurbina", gives null, and substituir then drops the
    // loaded clip.
    return nullptr;
}

// The loaded sound under the replaced clip's name, so the next pick of the same kind finds it again.
engine::AudioClipPtr renamed(const engine::AudioClip& loaded, const char* name) {
    return std::make_shared<engine::AudioClip>(name, loaded.channels(), loaded.sampleRate(), loaded.samples());
}

}  // namespace

void SonsCaminhoes::carregarAudios() {
    // Looked up on each call, because substituir searches below this vehicle; without one no load
    // is started.
    vh = getComponent<engine::VehicleController>();
    if (!vh) return;
    const std::pair<const std::string*, const char*> paths[] = {{&buzinaF, "Buzina"},
                                                                {&partidaF, "Partida"},
                                                                {&Rpm500F, "Rpm500"},
                                                                {&Rpm1500F, "Rpm1500"},
                                                                {&penteNaTurbinaF, "PenteNaTurbina"}};
    for (const auto& [path, tipo] : paths) {
        if (!path->empty()) carregar(*path, tipo);
    }
}

// Opened by path, never through an address built from it, so "#" or "%" in a folder name read as themselves.
void SonsCaminhoes::carregar(const std::string& path, const std::string& tipo) {
    auto* loader = engine().service<engine::AudioLoader>();
    if (!loader) {
        engine::Log::error("Erro ao carregar ", tipo, ": no audio loader");
        return;
    }
    // The callback tests this handle before it touches the component, since the answer may come
    // when the component is gone.
    engine::Ref<SonsCaminhoes> self(this);
    // Counted before load is called, so the count still balances if the answer comes from inside
    // that call.
    ++carregando_;
    loader->load(std::filesystem::path(path), [self, tipo](const engine::AudioLoadRequest& request) {
        // Counted down ahead of the error check, so a failed load also counts as answered.
        if (self) --self->carregando_;
        if (!request.succeeded()) {
            engine::Log::error("Erro ao carregar ", tipo, ": ", request.error());
            return;
        }
        if (self) self->substituir(tipo, request.clip());
    });
}

void SonsCaminhoes::substituir(const std::string& tipo, const engine::AudioClipPtr& clip) {
    const Replacement* row = rowOf(tipo);
    if (!clip || !vh || !row) return;
    // Both names are lower-cased, so a source whose clip is called "horn" matches the row's
    // "Horn".
    const std::string wanted = truck_names::lower(row->clip);
    engine::AudioClipPtr replacement = renamed(*clip, row->clip);
    for (auto* source : vh->gameObject().getComponentsInChildren<engine::AudioSource>()) {
        // Only sources that are active, enabled and hold a clip take part; the others keep what
        // they have.
        if (!source->isActiveAndEnabled() || !source->clip()) continue;
        if (truck_names::lower(source->clip()->name()) != wanted) continue;
        source->setClip(replacement);
        // Inside the loop, so the vehicle's sound component changes only when a source matched.
        row->component(vh->sound()).setFirstClip(replacement);
        engine::Log::info(row->log);
    }
}

}  // namespace game
