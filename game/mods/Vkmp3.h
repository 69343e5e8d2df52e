#pragma once
// The music player: plays an MP3 file the player picks on the device, with play, pause and volume controls.
// Nothing of it is saved.
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class Vkmp3 : public engine::Component {
public:
    engine::Ref<engine::Button> fileBrowserButton;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Slider> volumeSlider;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Text> statusText;

    void start() override;

    void SelecionarMP3();
    // The picker's answer.
    void arquivoSelecionado(const std::optional<std::string>& path);
    engine::Sequence TocarMP3(std::string path);
    void tocar();
    void pausar();

private:
    void status(const std::string& text);
};

}  // namespace game
