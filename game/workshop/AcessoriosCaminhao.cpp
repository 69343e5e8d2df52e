#include "game/workshop/AcessoriosCaminhao.h"

namespace game {

AcessoriosCaminhao::AcessoriosCaminhao(const AcessoriosCaminhao& o)
    : Component(o),
      nomesAcessorios(std::make_shared<Nomes>(*o.nomesAcessorios)),
      posicaoAcessorio(std::make_shared<Vetores>(*o.posicaoAcessorio)),
      rotacaoAcessorio(std::make_shared<Vetores>(*o.rotacaoAcessorio)),
      escalaAcessorio(std::make_shared<Vetores>(*o.escalaAcessorio)) {}

}  // namespace game
