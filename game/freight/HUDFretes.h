#pragma once
// The freight job state and the job menus' references (one in the scene). It builds the offer cards: the cargo
// cards of the bound cargo truck (`searchCargas`) and the trailer cards the trailer catalogue asks for; a card's
// button accepts its job. Accepting draws a delivery point, names it and starts the route; delivering pays the
// job value into the balance; cancelling (the tow service) ends the job without pay.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

class Carregamento;
class ConectarTrailer;
class Dinheiro;
class ExemploGPS;
class LoadReboque;
class NewMapActivate;
class SelecaoCarro;
class SelecaoReboque;

class HUDFretes : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;

    // Cargo card template of the job menu and the parent of its cargo cards.
    Object menuFrete;
    Object menuPai;
    engine::Ref<engine::Canvas> menuSistemaTrabalho;
    Object btnAbrirFretes;
    // Name of the job's delivery point.
    engine::Ref<engine::Text> destinoText;
    // Route holder of the random first job, delivery and cancel.
    engine::Ref<ExemploGPS> gps;
    engine::Ref<LoadReboque> modReboque;
    engine::Ref<SelecaoReboque> selecaoReboque;
    // The dealership; its `vehiclePrefab` is the current truck.
    engine::Ref<SelecaoCarro> selecao;
    // The cargo cards and cargo slots of the last `searchCargas`.
    std::vector<Object> cardsAtuais;
    std::vector<Object> cargasAtuais;
    // Trailer card template and parent in the job menu.
    Object cardTrabalho;
    Object menuPaiReboque;
    // Trailer template of the job in progress when it is a trailer job.
    Object reboqueAtual;
    // Card template of the main menu's job list (cargo and trailer cards), and the parents of its two lists.
    Object cardTrabalhoMenuInicial;
    Object menuPaiReboqueMenuInicial;
    Object menuPaiCargaSecaMenuInicial;
    // A delivery point must lie strictly farther than this from `player`, metres.
    float distanciaNecessaria = 0;
    // Delivery points and job-zone icons of the active built-in map; the map switch hands them over.
    std::vector<Object> pontosEntrega;
    std::vector<Object> iconesTrabalho;
    std::vector<Object> pontosValidos;
    Object pontoSelecionado;
    // The delivery icon on the minimap, moved onto the delivery point.
    Object iconeEntrega;
    // The cargo slot of a cargo job, or the trailer copy of the random first job.
    Object cargaAtual;
    // Where delivery distances are measured from.
    Object player;
    // The cargo and trailer pages of the job menu.
    Object menuCargaSeca;
    Object menuReboque;
    // A job is in progress (the job zones and the tow service read it).
    bool trabalhoAtivo = false;
    // Trailer template last chosen from a card.
    Object ReboqueSelecionado;
    // The same object as `cargaAtual` when that was set, kept for the delivery.
    Object CargaSelecionada;
    engine::Ref<Carregamento> load;
    engine::Ref<NewMapActivate> newMap;
    // What the delivery pays, reais.
    float valorCarga = 0;
    engine::Ref<Dinheiro> dinheiro;

    // Rebuilds the cargo cards of the current truck, in the job menu and in the main menu's job list.
    void searchCargas();
    // One cargo card: its button logs the choice and accepts `cargaObj` at `preco`. Returns the card.
    engine::GameObject* novaCarga(const std::string& cargaName, std::shared_ptr<engine::Sprite> preview,
                                  engine::GameObject* cargaObj, float preco, engine::GameObject* card,
                                  engine::GameObject* menuPai);
    // One job card for an imported trailer; the picture is loaded from `caminhoImagemPreview`. Its button
    // accepts template `carga` (catalogue index `indexCarga`) at `preco`. Returns the card.
    engine::GameObject* novoReboque(const std::string& cargaName, engine::GameObject* carga, int indexCarga,
                                    const std::string& caminhoImagemPreview, float preco, engine::GameObject* card,
                                    engine::GameObject* menuPai);
    // The same for a built-in trailer, whose picture is given ready.
    engine::GameObject* novoReboqueJogo(const std::string& cargaName, engine::GameObject* carga, int indexCarga,
                                        std::shared_ptr<engine::Sprite> caminhoImagemPreview, float preco,
                                        engine::GameObject* card, engine::GameObject* menuPai);
    // The picture in a file, or none (a missing file is logged).
    std::shared_ptr<engine::Sprite> CarregarImagemPreview(const std::string& caminho);
    // Destroys the cargo cards; the trailer cards stay.
    void limparCargas();

    // A cargo card's accept.
    void SelecionarCarga(engine::GameObject* cargaSelecionada, float preco);
    // A trailer card's accept: a rigged copy of the template at the job spawn point.
    void selecionarReboque(engine::GameObject* reboqueSelecionado, int indexReboque, float preco);
    void aceitarTrabalho();
    // Draws the delivery point among those farther than `distanciaNecessaria` from `player`.
    void sortearEntrega();
    // The first drive's job: a random trailer and a drawn delivery point, routed on `gps`.
    void aceitarTrabalhoSorteado();
    void SortearReboqueTrabalho();
    void ativarIconesTrabalho();
    void desativarIconesTrabalho();
    // The second delivery operation, for a control under the deliver button.
    void entregarCarga();
    // Ends the job in progress without pay (the tow service calls it).
    void cancelarFrete();
    // Dealership menu away, loading pictures, then 5 s. Nothing in the game starts it.
    engine::Sequence iniciarTrabalho();

private:
    engine::GameObject* cartao(const std::string& cargaName, const std::shared_ptr<engine::Sprite>& picture,
                               float preco, bool nomeSempre, engine::GameObject* card, engine::GameObject* menuPai);
    void bindTrailerCard(engine::GameObject* copy, engine::GameObject* carga, int indexCarga, float preco);
    // False, with a log line, when the active map has no delivery point: nothing of the job may change then.
    bool temPontosEntrega() const;
    void fecharMenu();
    void mostrarDestino();
    void desligarRotas();
    ConectarTrailer* hitchToUndo();

    // The route holder that routed the job in progress.
    engine::Ref<ExemploGPS> rotaTrabalho_;
};

}  // namespace game
