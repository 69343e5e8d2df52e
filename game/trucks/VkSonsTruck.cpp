/*
 * Carries a picked file through a chain of callbacks: a click opens the picker, its answer is
 * checked and test-loaded, and a successful load stores the path on the truck. Each step may end
 * the chain. The truck is looked up only in the last step, so the sound goes to whichever truck is
 * current by then.
 */
#include "game/trucks/VkSonsTruck.h"

#include <filesystem>

#include "engine/audio/AudioLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FilePicker.h"
#include "game/trucks/Data.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SonsCaminhoes.h"
#include "game/trucks/TruckNames.h"

namespace game {

void VkSonsTruck::start() {
    // Without this button none of the six kind buttons is bound either.
    if (!fileBrowserButton) return;
    fileBrowserButton->onClick.removeAllListeners();
    const std::pair<engine::Button*, TipoSom> buttons[] = {
        {BuzinaBtn.get(), TipoSom::Buzina},        {PartidaBtn.get(), TipoSom::Partida},
        {Rpm1500btn.get(), TipoSom::Rpm1500},      {rpm500btn.get(), TipoSom::Rpm500},
        {penteTurbinaBtn.get(), TipoSom::PenteNaTurbina}, {freioMotorBtn.get(), TipoSom::FreioMotor}};
    for (auto [button, tipo] : buttons) {
        if (!button) continue;
        // A plain copy, because some compilers reject a structured binding in a lambda capture.
        const TipoSom kind = tipo;
        button->onClick.addListener(*this, [this, kind] { SelecionarMP3(kind); });
    }
}

bool VkSonsTruck::extensaoAceita(const std::string& path) {
    // Lower-cased, so "Horn.MP3" passes; a name without an extension gives an empty string and is
    // refused.
    const std::string ext = truck_names::lower(std::filesystem::path(path).extension().string());
    return ext == ".mp3" || ext == ".wav" || ext == ".ogg" || ext == ".aiff";
}

void VkSonsTruck::status(const std::string& text) {
    if (statusText) statusText->setText(text);
}

void VkSonsTruck::SelecionarMP3(TipoSom tipo) {
    auto* picker = engine().service<engine::FilePicker>();
    if (!picker) return;
    // The picker may answer after this menu is gone, so the callback tests the handle first.
    engine::Ref<VkSonsTruck> self(this);
    picker->pickFile(engine::FilePicker::anyKind, [self, tipo](const std::optional<std::string>& path) {
        if (self) self->arquivoEscolhido(tipo, path);
    });
}

void VkSonsTruck::arquivoEscolhido(TipoSom tipo, const std::optional<std::string>& path) {
    // No path and an empty path are treated alike, as nothing picked; the truck's stored sounds
    // stay as they are.
    if (!path || path->empty()) {
        status("Nenhum arquivo selecionado.");
        return;
    }
    if (!extensaoAceita(*path)) {
        status("Selecione apenas arquivos de áudio (MP3, WAV, OGG, AIFF)!");
        return;
    }
    status("Carregando MP3...");
    auto* loader = engine().service<engine::AudioLoader>();
    if (!loader) {
        status("Erro ao carregar MP3: no audio loader");
        return;
    }
    // Opened by path and decoded by its content, whatever characters the path holds.
    engine::Ref<VkSonsTruck> self(this);
    // A copy of its own for the callback, since the picker's argument may no longer exist when the
    // load is answered.
    const std::string picked = *path;
    loader->load(std::filesystem::path(picked), [self, tipo, picked](const engine::AudioLoadRequest& request) {
        if (!self) return;
        if (!request.succeeded()) {
            self->status("Erro ao carregar MP3: " + request.error());
            return;
        }
        // The test load only shows that the file can be decoded; the path goes on, and the truck
        // loads the file again for itself.
        self->carregado(tipo, picked);
    });
}

// The test-loaded clip itself is neither played nor kept.
void VkSonsTruck::carregado(TipoSom tipo, const std::string& path) {
    status("Tocando: " + std::filesystem::path(path).filename().string());
    engine::GameObject* truck = selecao ? selecao->vehiclePrefab.get() : nullptr;
    auto* sons = truck ? truck->getComponent<SonsCaminhoes>() : nullptr;
    if (!sons) return;
    guardar(*sons, tipo, path);
    // Starts a load for every path stored on the truck, not just the new one.
    sons->carregarAudios();
}

void VkSonsTruck::guardar(SonsCaminhoes& sons, TipoSom tipo, const std::string& path) {
    switch (tipo) {
        case TipoSom::Buzina:
            // A saved truck first saves with no horn and re-applies its whole save, so the truck's own horn
            // is back in place before the new one replaces it.
            if (auto* data = sons.getComponent<Data>()) {
                // The order matters: the path is cleared before Save, so the save that loadGame
                // applies holds no horn.
                sons.buzinaF.clear();
                data->Save();
                data->loadGame();
            }
            // Set after loadGame, so that re-applying the hornless save cannot wipe the new path.
            sons.buzinaF = path;
            break;
        case TipoSom::Partida: sons.partidaF = path; break;
        case TipoSom::Rpm500: sons.Rpm500F = path; break;
        case TipoSom::Rpm1500: sons.Rpm1500F = path; break;
        case TipoSom::PenteNaTurbina: sons.penteNaTurbinaF = path; break;
        case TipoSom::FreioMotor: break;
    }
}

}  // namespace game
