#pragma once
// Catalogue data of a loaded map: its name from "dadosMapa.txt". Nothing reads it yet.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"

namespace game {

class DadosMapa : public engine::Component {
public:
    std::string nomeMapa;
    std::shared_ptr<engine::Sprite> imgMapa;  // never set

    // Line 1 of "dadosMapa.txt" in `pasta`, when the file has two lines or more.
    void definirPasta(const std::string& pasta);
};

}  // namespace game
