#pragma once
// The freight job state and the job menus' references. Only the trailer card builders that the trailer catalogue
// calls exist so far; the job state, cargo offers and accepting a job come with the freight jobs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/image/Sprite.h"

namespace game {

class HUDFretes : public engine::Component {
public:
    // Trailer card template and parent in the job menu.
    engine::Ref<engine::GameObject> cardTrabalho;
    // Accepts a random job for the current truck. Only logged so far: the jobs come with the freight issue.
    void aceitarTrabalhoSorteado();
    engine::Ref<engine::GameObject> menuPaiReboque;
    // Card template of the main menu's job list, and the parent of its trailer cards.
    engine::Ref<engine::GameObject> cardTrabalhoMenuInicial;
    engine::Ref<engine::GameObject> menuPaiReboqueMenuInicial;

    // One job card for an imported trailer; the picture is loaded from `caminhoImagemPreview`. Returns the card.
    engine::GameObject* novoReboque(const std::string& cargaName, engine::GameObject* carga, int indexCarga,
                                    const std::string& caminhoImagemPreview, float preco, engine::GameObject* card,
                                    engine::GameObject* menuPai);
    // The same for a built-in trailer, whose picture is given ready.
    engine::GameObject* novoReboqueJogo(const std::string& cargaName, engine::GameObject* carga, int indexCarga,
                                        std::shared_ptr<engine::Sprite> caminhoImagemPreview, float preco,
                                        engine::GameObject* card, engine::GameObject* menuPai);
    // The picture in a file, or none (a missing file is logged).
    std::shared_ptr<engine::Sprite> CarregarImagemPreview(const std::string& caminho);
    // The cargo job cards of the bound truck. Only counted so far: the offers come with the freight jobs.
    void searchCargas() { ++buscasCargas; }
    int buscasCargas = 0;

    // Delivery points and job-zone icons of the active built-in map; the map switch hands them over.
    std::vector<engine::Ref<engine::GameObject>> pontosEntrega;
    std::vector<engine::Ref<engine::GameObject>> iconesTrabalho;
    engine::Ref<engine::GameObject> pontoSelecionado;
    // A job is in progress.
    bool trabalhoAtivo = false;
    // Ends the job in progress. Does nothing until the freight jobs land.
    void cancelarFrete() {}

private:
    engine::GameObject* cartaoReboque(const std::string& cargaName, std::shared_ptr<engine::Sprite> picture,
                                      float preco, engine::GameObject* card, engine::GameObject* menuPai);
};

}  // namespace game
