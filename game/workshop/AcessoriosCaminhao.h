#pragma once
// The truck's installed accessories: four lists read together by index (name, local position, rotation and
// scale). The lists are shared with the truck's save component, which hands them over instead of copying them.
// Only what rigging and the save file use exists so far.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AcessoriosCaminhao : public engine::Component {
public:
    using Nomes = std::vector<std::string>;
    using Vetores = std::vector<engine::Vec3>;

    AcessoriosCaminhao() = default;
    // A copy of a truck gets lists of its own, with the same entries.
    AcessoriosCaminhao(const AcessoriosCaminhao& o);

    std::shared_ptr<Nomes> nomesAcessorios = std::make_shared<Nomes>();
    std::shared_ptr<Vetores> posicaoAcessorio = std::make_shared<Vetores>();
    std::shared_ptr<Vetores> rotacaoAcessorio = std::make_shared<Vetores>();
    std::shared_ptr<Vetores> escalaAcessorio = std::make_shared<Vetores>();
};

}  // namespace game
