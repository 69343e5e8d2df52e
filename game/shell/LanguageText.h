#pragma once
// One translatable label: its three texts, written into the label on the same object whenever it is enabled,
// so a label on a panel that was hidden during a language change catches up when the panel opens.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LanguageText : public engine::Component {
public:
    std::string portugues;
    std::string english;
    std::string spanish;
    engine::Ref<engine::Text> textUI;

    void awake() override;
    void onEnable() override;
    void Atualizar();
};

}  // namespace game
