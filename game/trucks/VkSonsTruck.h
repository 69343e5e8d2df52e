#pragma once
// The sound menu: picks an audio file for one sound kind of the current truck, checks its extension, test-loads
// it and stores its path in the truck's SonsCaminhoes, which then loads the stored sounds. Every outcome is
// written to `statusText`.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class SelecaoCarro;
class SonsCaminhoes;

class VkSonsTruck : public engine::Component {
public:
    enum class TipoSom { Buzina = 0, Partida = 1, Rpm500 = 2, Rpm1500 = 3, PenteNaTurbina = 4, FreioMotor = 5 };

    engine::Ref<engine::Button> fileBrowserButton;
    engine::Ref<engine::Button> BuzinaBtn, PartidaBtn, rpm500btn, Rpm1500btn, penteTurbinaBtn, freioMotorBtn;
    engine::Ref<engine::Text> statusText;
    engine::Ref<SelecaoCarro> selecao;

    void start() override;
    // Opens the file picker (any file) for one sound kind.
    void SelecionarMP3(TipoSom tipo);
    // The picker's answer.
    void arquivoEscolhido(TipoSom tipo, const std::optional<std::string>& path);
    // Whether the lower-cased extension is one of ".mp3", ".wav", ".ogg", ".aiff".
    static bool extensaoAceita(const std::string& path);

private:
    void status(const std::string& text);
    void carregado(TipoSom tipo, const std::string& path);
    void guardar(SonsCaminhoes& sons, TipoSom tipo, const std::string& path);
};

}  // namespace game
