#pragma once
// The map loader: lists the map mods of "Mapas" as cards; a card press loads that map's FBX models and hands the
// last loaded root to the map set-up. Unlike trucks and trailers, a map loads again on every press.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/mods/ModelBatch.h"

namespace game {

class Languages;
class MapSettings;

class ModMapSystem : public engine::Component {
public:
    // Every map root loaded in this run, in report order (only appended to).
    std::vector<engine::Ref<engine::GameObject>> listMaps;
    std::string folderPath;
    engine::Ref<engine::Text> txtProgresso;
    int32_t totalArquivos = 0;
    int32_t arquivosCarregados = 0;
    engine::Ref<Languages> lang;
    engine::Ref<MapSettings> mapSettings;
    engine::Ref<engine::GameObject> spawnMap;
    engine::Ref<engine::GameObject> listaContainer;
    // Map card: a child label "TextMapName" and a child "ImageMapa" with an image and a button.
    engine::Ref<engine::GameObject> cardPrefab;

    void awake() override;
    void start() override;

    void listarMapas();
    void selecionarMapa(const std::string& pastaMapa);
    void AutoFixMaterials(engine::GameObject& modelRoot);

private:
    void mapaCarregado(engine::GameObject& root, const std::string& path);
    void progresso(float p);
    void concluir();

    ModelBatch batch_;
    // The last root of the current press that loaded: what the set-up gets, also when the final report fails.
    engine::Ref<engine::GameObject> ultimoMapa_;
};

}  // namespace game
