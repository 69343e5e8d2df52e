#pragma once
// The truck model loader and the truck catalogue `listVehicles`: the scene's built-in truck templates first, then
// every FBX model under "Mods" in the order the model loader reports it loaded. Models are imported at most once
// per run; the dealership button then only opens the dealership.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/mods/ModelBatch.h"

namespace game {

class LoadReboque;
class SelecaoCarro;
class Languages;
class HUDGame;
class PexloManager;

class ModSystem : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listVehicles;
    std::string folderPath;
    engine::Ref<engine::Text> txtProgresso;
    int32_t totalArquivos = 0;
    int32_t arquivosCarregados = 0;
    // The catalogue is imported (or the import skipped) in this run; never cleared.
    bool modsCarregados = false;
    engine::Ref<LoadReboque> loadCarretinha;
    engine::Ref<SelecaoCarro> selecao;
    engine::Ref<Languages> lang;
    engine::Ref<HUDGame> hud;
    engine::Ref<PexloManager> pexlo;
    // Where every loaded truck template is parked.
    engine::Ref<engine::GameObject> spawnMap;
    engine::Ref<engine::GameObject> listaContainer;
    // Dealership card: a button with a child image "TruckImage".
    engine::Ref<engine::GameObject> cardPrefab;

    void awake() override;
    void start() override;

    void IniciarCarregamento();
    void listarMods();
    void ativarConcessionaria();
    void ativarConcessionariaProfile();
    void AutoFixMaterials(engine::GameObject& modelRoot);

    // A scan is under way (its loads are not all reported yet).
    bool carregando() const { return batch_.running(); }

private:
    void modeloCarregado(engine::GameObject& root, const std::string& path);
    void mostrarProgresso(bool loaded);
    void concluir();
    void selecionar(int index);
    // One all-false unlock flag per catalogue entry, unless the flags already have the catalogue's size.
    void dimensionarDesbloqueios();
    void mostrarMenuPrincipal();

    ModelBatch batch_;
};

}  // namespace game
