#include "game/trucks/scene_trucks.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/vehicle/VehiclePreset.h"
#include "game/freight/CargasFind.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;

namespace {

// The built-in trucks: the names key their save files, so they stay as shipped.
struct BuiltInTruck {
    const char* model;
    const char* nome;
};
constexpr BuiltInTruck kBuiltInTrucks[] = {
    {"CaminhaoPadrao", "Caminhão Padrão"},
    {"CaminhaoBau", "Caminhão Baú"},
    {"CaminhaoTrucado", "Caminhão Trucado"},
};
// The cargo truck's slots are found by the component its template carries.
constexpr const char* kCargoTruck = "CaminhaoBau";

void buildTemplates(TrucksScene& t, engine::Scene& scene) {
    for (const BuiltInTruck& truck : kBuiltInTrucks) {
        GameObject* root = builtInTemplate(scene, truck.model);
        if (!root) continue;
        root->addComponent<DadosCaminhao>()->nome = truck.nome;
        if (std::string(truck.model) == kCargoTruck) root->addComponent<CargasFind>();
        t.templates.push_back(root);
    }
}

// The heavy-truck preset with the built-in clips under the names the sound replacement looks for.
engine::VehiclePreset truckPreset(engine::Scene& scene) {
    auto preset = engine::VehiclePreset::heavyTruck();
    auto* library = scene.engine().service<engine::ContentLibrary>();
    if (!library) return preset;
    auto give = [&](engine::VehicleSoundComponent& component, const char* name) {
        if (auto clip = library->sound(name)) component.clips = {clip};
    };
    give(preset.sound.engineRunning, "SemiTruck");
    give(preset.sound.engineStartStop, "EngineStart");
    give(preset.sound.engineFan, "EngineFan");
    give(preset.sound.horn, "Horn");
    give(preset.sound.reverseBeep, "ReverseBeep");
    return preset;
}

// The headlight flare: a small glowing quad facing forward, kept inactive; rigging copies it onto headlights.
GameObject* buildLensFlare(engine::Scene& scene) {
    GameObject* flare = scene.createObject("LensFlare");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "LensFlare";
    constexpr float h = 0.18f;  // metres
    mesh->positions = {{-h, -h, 0.06f}, {h, -h, 0.06f}, {h, h, 0.06f}, {-h, h, 0.06f}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->recalculateNormals();
    flare->addComponent<engine::MeshFilter>(mesh);
    auto material = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kUnlitColor), "LensFlare");
    material->color = Color(1, 0.97f, 0.8f, 1);
    auto* renderer = flare->addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(material);
    renderer->castShadows = false;
    flare->setActive(false);
    return flare;
}

// The card list on the left, the two side panels the dealership fills, and the card template.
void buildPanels(TrucksScene& t, GameObject& canvasMenu) {
    t.menuConcessionaria = widgets::fullPanel(canvasMenu, "MenuConcessionaria", Color(0, 0, 0, 0));
    t.menu1 = widgets::panel(*t.menuConcessionaria, "Menu1", {-760, 0}, {360, 900}, colours::panel);
    t.menu2 = widgets::panel(*t.menuConcessionaria, "Menu2", {760, -380}, {360, 240}, colours::panel);
    t.cards = widgets::list(*t.menu1, "Cards", {0, 0}, {340, 880});
    auto* card = widgets::button(*t.menuConcessionaria, "CardCaminhao", {0, 0}, {320, 180}, "", colours::card);
    widgets::image(card->gameObject(), "TruckImage", {0, 0}, {300, 160})->raycastTarget = false;
    t.cardCaminhao = &card->gameObject();
    t.cardCaminhao->setActive(false);
}

// The selected truck: picture above the side panel, name and price on it (written by SelecaoCarro).
void buildSelectedTruck(TrucksScene& t) {
    t.imgTruck = widgets::image(*t.menuConcessionaria, "ImgTruck", {760, 0}, {320, 180});
    t.imgTruck->raycastTarget = false;
    t.nomeCaminhao = widgets::label(*t.menu2, "NomeCaminhao", {0, 60}, {340, 60}, "Genérico", 30);
    t.precoTXT = widgets::label(*t.menu2, "PrecoCaminhao", {0, 0}, {340, 50}, "Valor Não Configurado", 26,
                                engine::TextAnchor::MiddleCenter, Color(0.55f, 0.90f, 0.55f, 1));
}

}  // namespace

std::vector<std::string> trucksModelNames() {
    std::vector<std::string> out;
    for (const BuiltInTruck& truck : kBuiltInTrucks) out.emplace_back(truck.model);
    return out;
}

std::vector<std::string> trucksSoundNames() { return {"SemiTruck", "EngineStart", "EngineFan", "Horn", "ReverseBeep"}; }

TrucksScene buildTrucksScene(engine::Scene& scene, const PresentationScene& records) {
    TrucksScene t;
    t.selecao = scene.createObject("SelecaoCarro")->addComponent<SelecaoCarro>();
    t.selecao->spawnPosition = scene.createObject("VitrineConcessionaria");
    t.selecao->vehicleType = truckPreset(scene);
    t.selecao->lensFlare = buildLensFlare(scene);
    t.selecao->pente = scene.createObject("PenteNaTurbina")->addComponent<PenteNaTurbina>();
    buildTemplates(t, scene);
    buildPanels(t, *records.canvasMenu);
    buildSelectedTruck(t);
    t.menuConcessionaria->setActive(false);
    t.btnConcessionaria = widgets::translatedButton(*records.menuPrincipal, "BtnConcessionaria", {800, -360},
                                                    {300, 90}, {"Concessionária", "Dealership", "Concesionario"},
                                                    colours::button);
    return t;
}

}  // namespace game
