#pragma once
// The trailer loader and the trailer catalogue `listReboques`: the scene's built-in trailer templates, then every
// FBX model under "Reboques" in the order the model loader reports it loaded. Each entry becomes a trailer job
// card; the import runs at most once per run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/mods/ModelBatch.h"

namespace game {

class Languages;
class HUDGame;
class HUDFretes;
class Dinheiro;
class SelecaoReboque;

class LoadReboque : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listReboques;
    std::string folderPath;
    engine::Ref<engine::Text> txtProgresso;
    int32_t totalArquivos = 0;
    int32_t arquivosCarregados = 0;
    // The trailer import is done or no longer wanted; never cleared in a run.
    bool modsCarregados = false;
    engine::Ref<Languages> lang;
    engine::Ref<HUDGame> hud;
    engine::Ref<engine::GameObject> spawnMap;
    // Folder cards of listarReboques: a child label "TextCarName" and a child image "CarImage".
    engine::Ref<engine::GameObject> listaContainer;
    engine::Ref<engine::GameObject> cardPrefab;
    engine::Ref<HUDFretes> hudF;
    // The trailer selector; the jobs reach it through the catalogue.
    engine::Ref<SelecaoReboque> selecaoReboque;
    engine::Ref<Dinheiro> dinheiro;

    void awake() override;
    void start() override;

    void IniciarCarregamento();
    void listarReboques();
    void ativarConcessionaria();
    void AutoFixMaterials(engine::GameObject& modelRoot);

    bool carregando() const { return batch_.running(); }

private:
    void reboqueCarregado(engine::GameObject& root, const std::string& path);
    void concluir();
    // The menus change only while the player is still in them, not during a drive.
    bool nosMenus() const;

    ModelBatch batch_;
};

}  // namespace game
