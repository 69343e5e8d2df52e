#pragma once
// The model download panel: fetches one zip archive from the configured address into "Mods" when that folder
// holds no zip archive at its top level. The archive stays there unextracted.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class DownloadURL : public engine::Component {
public:
    // Only tested for emptiness: the address fetched is always `url`.
    engine::Ref<engine::InputField> inputFieldLink;
    engine::Ref<engine::Button> botaoDownload;
    engine::Ref<engine::Text> textoStatus;
    // The configured address of the archive (http or https; https certificates are checked).
    std::string url;
    std::string folderPath;

    void start() override;
    // A download stopped with its panel no longer blocks the button.
    void onDisable() override { baixando_ = false; }

    // The download button.
    void solicitarDownload();
    engine::Sequence DownloadZipFiles();

    bool baixando() const { return baixando_; }

private:
    bool baixando_ = false;
};

}  // namespace game
