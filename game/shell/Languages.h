#pragma once
// The interface language service, one per scene: three flags of which one is set after any choice, the
// choice kept under "Language" (0 Portuguese, 1 English, 2 Spanish), and every translatable label rewritten.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"

namespace game {

class Languages : public engine::Component {
public:
    bool portugues = false;
    bool english = false;
    bool spanish = false;
    engine::Ref<engine::Button> btnPortugues, btnEnglish, btnSpanish;
    engine::Ref<engine::Button> btnLanguages;
    // [0] Spanish, [1] English, [2] Portuguese.
    std::vector<std::shared_ptr<engine::Sprite>> spriteLanguages;
    engine::Ref<engine::GameObject> canvasLanguages;

    void start() override;

    void ptbr();
    void ingles();
    void espanhol();
    void SalvarIdioma(int id);
    void alterarLinguagem();
    void CarregarIdioma();

private:
    void select(bool pt, bool en, bool es, size_t picture, int id);
};

}  // namespace game
