/*
 * Turns a language choice into one set flag out of three, a button picture, a stored number and
 * rewritten labels. Clicks and the load at start both go through select, which sets the flags
 * before alterarLinguagem reads them, so a restored choice takes the same path as a click and is
 * stored again.
 */
#include "game/shell/Languages.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "game/shell/LanguageText.h"
#include "game/shell/SettingsSave.h"

namespace game {

namespace {
constexpr const char* languageKey = "Language";
}

void Languages::start() {
    if (btnSpanish) btnSpanish->onClick.addListener(*this, [this] { espanhol(); });
    if (btnEnglish) btnEnglish->onClick.addListener(*this, [this] { ingles(); });
    if (btnPortugues) btnPortugues->onClick.addListener(*this, [this] { ptbr(); });
    CarregarIdioma();
}

// The picture index and the stored id run in opposite orders: Portuguese is picture 2 but id 0,
// Spanish picture 0 but id 2.
void Languages::ptbr() { select(true, false, false, 2, 0); }
void Languages::ingles() { select(false, true, false, 1, 1); }
void Languages::espanhol() { select(false, false, true, 0, 2); }

void Languages::select(bool pt, bool en, bool es, size_t picture, int id) {
    portugues = pt;
    english = en;
    spanish = es;
    if (btnLanguages && picture < spriteLanguages.size())
        if (auto* image = btnLanguages->image()) image->setSprite(spriteLanguages[picture]);
    SalvarIdioma(id);
    alterarLinguagem();
}

void Languages::SalvarIdioma(int id) {
    if (auto* store = engine().service<engine::SettingsStore>()) {
        store->setInt(languageKey, id);
        saveSettings(*store);
    }
}

void Languages::alterarLinguagem() {
    // Active, enabled labels only: labels on hidden panels catch up when they are enabled.
    for (LanguageText* label : scene().findObjectsOfType<LanguageText>()) {
        if (!label->isActiveAndEnabled() || !label->textUI) continue;
        if (spanish)
            label->textUI->setText(label->spanish);
        else if (english)
            label->textUI->setText(label->english);
        else if (portugues)
            label->textUI->setText(label->portugues);
    }
    // Also reached from start, so restoring a known choice hides the panel too.
    if (canvasLanguages) canvasLanguages->setActive(false);
}

void Languages::CarregarIdioma() {
    auto* store = engine().service<engine::SettingsStore>();
    // With a store but no saved choice, ptbr writes 0, so later starts find the key.
    if (!store || !store->hasKey(languageKey)) {
        ptbr();
        return;
    }
    switch (store->getInt(languageKey, 0)) {
        case 0: ptbr(); break;
        case 1: ingles(); break;
        case 2: espanhol(); break;
        default: break;  // an unknown number keeps the scene's flags and labels
    }
}

}  // namespace game
