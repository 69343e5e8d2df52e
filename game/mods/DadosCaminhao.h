#pragma once
// Catalogue data of a truck template: name and price from "dadosCaminhao.txt", dealership picture from
// "Preview.png".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"

namespace game {

class DadosCaminhao : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> img;  // none when the model has no preview
    std::string nome;                     // empty when not given
    float precoCaminhao = 0;              // reais

    // Reads "dadosCaminhao.txt" from `pastacaminhao`: line 1 the name (whole, untrimmed), line 2 the price.
    // A file of fewer than two lines is ignored as a whole; an unparsable price gives 0.
    void definirPasta(const std::string& pastacaminhao);
};

}  // namespace game
