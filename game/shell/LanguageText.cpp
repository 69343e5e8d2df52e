#include "game/shell/LanguageText.h"

#include "engine/core/Scene.h"
#include "game/shell/Languages.h"

namespace game {

void LanguageText::awake() { textUI = getComponent<engine::Text>(); }

void LanguageText::onEnable() { Atualizar(); }

void LanguageText::Atualizar() {
    auto* languages = scene().findObjectOfType<Languages>();
    if (!languages || !textUI) return;
    // Portuguese first here; the service's own apply tests Spanish first. Both agree once one flag is set.
    if (languages->portugues)
        textUI->setText(portugues);
    else if (languages->english)
        textUI->setText(english);
    else if (languages->spanish)
        textUI->setText(spanish);
}

}  // namespace game
