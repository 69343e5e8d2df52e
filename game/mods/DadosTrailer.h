#pragma once
// Catalogue data of a trailer template: cargo name and value from "dadosCarga.txt"; a built-in trailer's card
// picture comes from the scene.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"

namespace game {

class DadosTrailer : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> imgTrailer;  // built-in trailers only
    std::string nomeCarga;
    float precoCarga = 0;  // reais: the job's pay

    // Reads "dadosCarga.txt" from `pastaModDoCaminhao`: line 1 the name (one line is enough), line 2 the value;
    // an unparsable value keeps the previous one, with a warning.
    void DefinirPasta(const std::string& pastaModDoCaminhao);
};

}  // namespace game
