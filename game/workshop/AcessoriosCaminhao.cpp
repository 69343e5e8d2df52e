/*
 * Keeps the accessory lists in step: entries are appended to and erased from all five at once, so
 * one index from indice serves them all.
 */
#include "game/workshop/AcessoriosCaminhao.h"

namespace game {

// Copying the shared pointers alone would leave two trucks editing the same saved lists, so each
// list is rebuilt from its contents.
AcessoriosCaminhao::AcessoriosCaminhao(const AcessoriosCaminhao& o)
    : Component(o),
      nomesAcessorios(std::make_shared<Nomes>(*o.nomesAcessorios)),
      acessoriosOficina(o.acessoriosOficina),
      posicaoAcessorio(std::make_shared<Vetores>(*o.posicaoAcessorio)),
      rotacaoAcessorio(std::make_shared<Vetores>(*o.rotacaoAcessorio)),
      escalaAcessorio(std::make_shared<Vetores>(*o.escalaAcessorio)) {}

int AcessoriosCaminhao::indice(const engine::GameObject* copia) const {
    // Without this test a null argument would match the first empty slot.
    if (!copia) return -1;
    for (size_t i = 0; i < acessoriosOficina.size(); ++i)
        if (acessoriosOficina[i].get() == copia) return int(i);
    return -1;
}

void AcessoriosCaminhao::acrescentar(const std::string& nome, engine::GameObject* copia, engine::Vec3 pos,
                                     engine::Vec3 rot, engine::Vec3 escala) {
    nomesAcessorios->push_back(nome);
    acessoriosOficina.emplace_back(copia);
    posicaoAcessorio->push_back(pos);
    rotacaoAcessorio->push_back(rot);
    escalaAcessorio->push_back(escala);
}

void AcessoriosCaminhao::remover(size_t i) {
    auto apagar = [i](auto& list) {
        // The range is checked list by list, so one shorter than the others is left untouched.
        if (i < list.size()) list.erase(list.begin() + std::ptrdiff_t(i));
    };
    apagar(*nomesAcessorios);
    apagar(acessoriosOficina);
    apagar(*posicaoAcessorio);
    apagar(*rotacaoAcessorio);
    apagar(*escalaAcessorio);
}

}  // namespace game
