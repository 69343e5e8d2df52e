#pragma once
// The workshop controller, one in the scene. Rims: the rim cards fit a catalogue rim to the current truck's
// front or rear wheels, the two track sliders set the wheel controllers' sideways positions (metres in the truck
// root), and the truck's saved rim names are put back after each load. Accessories: a catalogue card puts a copy
// on the current truck and starts a placement (the placement controls and the workshop camera act on it, the
// driving camera is off), which the apply button registers and saves and the cancel button drops; the installed
// list offers edit and remove for each. The current truck is the dealership's `vehiclePrefab`.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

class AcessoriosCaminhao;
class CamOficina;
class Data;
class MoveScaleRotateItems;
class Rodas;
class SelecaoCarro;
class camera;

class AcessoriosOficina : public engine::Component {
public:
    using Objetos = std::vector<engine::Ref<engine::GameObject>>;

    // Rim templates; a template's object name is its key in the save file.
    Objetos rodaFrente;
    Objetos rodaTraseira;
    engine::Ref<engine::GameObject> menuPaiAcessoriosInstalados;
    // Children "Title" (text), "BtnEditar" and "BtnRemover" (buttons).
    engine::Ref<engine::GameObject> cardAcessorioInstalado;
    engine::Ref<engine::GameObject> menuPaiRoda;
    // Carries a button.
    engine::Ref<engine::GameObject> cardRoda;
    engine::Ref<engine::GameObject> menuPaiRodaTraseira;
    engine::Ref<SelecaoCarro> selecao;
    std::string wheelNameFront, wheelNameBack;
    engine::Ref<engine::Slider> sliderPosicaoRodaT, sliderPosicaoRodaF;
    engine::Ref<engine::GameObject> menuMovement;
    engine::Ref<engine::GameObject> menuAcessorios;
    engine::Ref<engine::GameObject> menuPaiAcessorios;
    // A button with children "Title" (text) and "ImgCard" (image).
    engine::Ref<engine::GameObject> cardAcessorios;
    engine::Ref<engine::GameObject> acessorioAtual;
    engine::Ref<engine::Button> aplicar, cancelar;
    // The accessory catalogue: templates, each with a ConfigAcessorio.
    Objetos listaAcessorios;
    engine::Ref<MoveScaleRotateItems> moveScript;
    engine::Ref<camera> cam;
    engine::Ref<CamOficina> camOf;

    // The creation: rim cards, catalogue cards, the apply and cancel buttons, the two track sliders.
    void awake() override;
    // Ends a placement whose selection was destroyed (the truck replaced) or whose menu was hidden (the zone
    // closed the workshop menu), as cancelling does.
    void update() override;

    void trocarRodaFrente(engine::GameObject* roda);
    void trocarRodaTraseira(engine::GameObject* roda);
    // Puts the rim of that name on the current truck's front (ativarRoda) or rear (ativarRodaTraseira) wheels.
    void ativarRoda(const std::string& rodaEscolhida);
    void ativarRodaTraseira(const std::string& rodaEscolhida);
    void AjustarPosicaoRoda(float value);
    void AjustarPosicaoRodaTraseira(float value);

    void adicionarAcessorio(engine::GameObject* acessorio);
    void aplicarAcessorio();
    void cancelarAplicacao();
    void EditarAcessorio(engine::GameObject* acessorio);
    void RemoverAcessorio(engine::GameObject* acessorio);
    void AtualizarListaAcessoriosInstalados();
    // Re-creates the current truck's saved accessories.
    void carregarAcessorios();

    // Between the start of a placement and its apply or cancel.
    bool posicionando() const { return posicionando_; }

private:
    struct Eixo;
    static const Eixo kFrente, kTras;
    engine::GameObject* caminhao() const;
    void cartoesRoda(const Objetos& rodas, engine::GameObject* pai, bool frente);
    void cartoesAcessorios();
    void trocarRoda(engine::GameObject& roda, const Eixo& eixo);
    void ativar(const std::string& nome, const Eixo& eixo);
    void ajustar(float value, bool frente);
    engine::GameObject* rimCopy(engine::GameObject& roda, engine::GameObject& wheel, bool meiaVolta);
    void iniciarPosicionamento(engine::GameObject& alvo);
    void terminarPosicionamento();
    void salvar(engine::GameObject* truck) const;

    bool posicionando_ = false;
    // Whether the driving camera was on when the placement began; only then is it switched back on.
    bool camLigada_ = false;
};

}  // namespace game
