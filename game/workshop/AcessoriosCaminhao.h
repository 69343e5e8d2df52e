#pragma once
// The truck's installed accessories: five lists read together by index (catalogue name, the copy on the truck,
// local position, local Euler angles in degrees, local scale). The four saved lists are shared with the truck's
// save component, which hands them over instead of copying them; the copies are never saved. An entry whose
// name the catalogue lacked at the load keeps an empty copy slot, so the lists stay aligned.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class AcessoriosCaminhao : public engine::Component {
public:
    using Nomes = std::vector<std::string>;
    using Vetores = std::vector<engine::Vec3>;

    AcessoriosCaminhao() = default;
    // A copy of a truck gets lists of its own, with the same entries; its copy slots point into the copied tree.
    AcessoriosCaminhao(const AcessoriosCaminhao& o);

    std::shared_ptr<Nomes> nomesAcessorios = std::make_shared<Nomes>();
    std::vector<engine::Ref<engine::GameObject>> acessoriosOficina;
    std::shared_ptr<Vetores> posicaoAcessorio = std::make_shared<Vetores>();
    std::shared_ptr<Vetores> rotacaoAcessorio = std::make_shared<Vetores>();
    std::shared_ptr<Vetores> escalaAcessorio = std::make_shared<Vetores>();

    // The index of `copia` in acessoriosOficina, or -1.
    int indice(const engine::GameObject* copia) const;
    void acrescentar(const std::string& nome, engine::GameObject* copia, engine::Vec3 pos, engine::Vec3 rot,
                     engine::Vec3 escala);
    // Removes entry i from the five lists.
    void remover(size_t i);
};

}  // namespace game
