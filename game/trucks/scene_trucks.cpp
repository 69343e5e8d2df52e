#include "game/trucks/scene_trucks.h"

#include <memory>

#include "engine/assets/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehiclePreset.h"
#include "game/freight/CargasFind.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"
#include "game/trucks/DrivingPanels.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace colours = widgets::colours;

namespace {

// The built-in trucks: the names key their save files, so they stay as shipped.
// Priced so that a new profile's balance buys one of the first two but not all three; the previews are the
// starter-truck pictures of the profile form.
struct BuiltInTruck {
    const char* model;
    const char* nome;
    float preco;  // reais
    const char* preview;
};
constexpr BuiltInTruck kBuiltInTrucks[] = {
    {"CaminhaoPadrao", "Caminhão Padrão", 60000, "truck0"},
    {"CaminhaoBau", "Caminhão Baú", 95000, "truck1"},
    {"CaminhaoTrucado", "Caminhão Trucado", 150000, "truck2"},
};
// The cargo truck's slots are found by the component its template carries.
constexpr const char* kCargoTruck = "CaminhaoBau";

void buildTemplates(TrucksScene& t, engine::Scene& scene) {
    for (const BuiltInTruck& truck : kBuiltInTrucks) {
        GameObject* root = builtInTemplate(scene, truck.model);
        if (!root) continue;
        auto* dados = root->addComponent<DadosCaminhao>();
        dados->nome = truck.nome;
        dados->precoCaminhao = truck.preco;
        if (auto* library = scene.engine().service<engine::ContentLibrary>()) dados->img = library->picture(truck.preview);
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

constexpr const char* kPadlock = "padlock";
// The display floor's half width (metres) and its light's height above it.
constexpr float kChaoMeio = 15;
constexpr float kAlturaLuz = 9;
// Away from the world's origin, where imported maps are placed.
constexpr Vec3 kVitrine{0, 0, 300};
const Color buyGreen{0.18f, 0.62f, 0.32f, 1};
const Color rentOrange{0.85f, 0.50f, 0.12f, 1};

// The card list on the left, the two side panels the dealership fills, and the card template.
void buildPanels(TrucksScene& t, GameObject& canvasMenu) {
    t.menuConcessionaria = widgets::fullPanel(canvasMenu, "MenuConcessionaria", Color(0, 0, 0, 0));
    // A canvas of its own: the first drive switches it off, so a loader that shows the menu later cannot put it
    // back over the screen the player is on.
    t.menuConcessionaria->addComponent<engine::Canvas>()->referenceResolution = {1920, 1080};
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

// Browse arrows beside the truck on display, the buy, rent and drive buttons below it, the padlock above it, the
// garage button on the side panel and the balance at the top.
void buildControls(TrucksScene& t, const engine::ContentLibrary* library) {
    GameObject& panel = *t.menuConcessionaria;
    t.previousButton = widgets::button(panel, "BtnAnterior", {-500, 0}, {100, 120}, "<", colours::button);
    t.nextButton = widgets::button(panel, "BtnProximo", {500, 0}, {100, 120}, ">", colours::button);
    t.buyVehicleButton = widgets::translatedButton(panel, "BtnComprar", {-170, -440}, {300, 90},
                                                   {"Comprar", "Buy", "Comprar"}, buyGreen);
    t.watchAdsButton = widgets::translatedButton(panel, "BtnAlugar", {170, -440}, {300, 90},
                                                 {"Alugar (ADS)", "Rent (ADS)", "Alquilar (ADS)"}, rentOrange);
    t.driveVehicleButton = widgets::translatedButton(panel, "BtnDirigir", {0, -440}, {340, 90},
                                                     {"Dirigir", "Drive", "Conducir"}, colours::button);
    t.cadeado = widgets::image(panel, "Cadeado", {0, 330}, {128, 128}, library ? library->picture(kPadlock) : nullptr);
    t.cadeado->raycastTarget = false;
    t.openGarage = widgets::translatedButton(*t.menu2, "BtnGaragem", {0, -75}, {300, 60},
                                             {"Garagem", "Garage", "Garaje"}, colours::button);
    // Left of the settings button in the top right corner.
    t.saldo = widgets::label(panel, "Saldo", {520, 480}, {440, 70}, "", 40, engine::TextAnchor::MiddleRight,
                             Color(0.5f, 1, 0.5f, 1));
}

// The garage menu the garage button opens in place of the side panel, with the workshop save button and a way
// back to the side panel.
void buildGarage(TrucksScene& t) {
    t.menuGarage = widgets::panel(*t.menuConcessionaria, "MenuGaragem", {760, -380}, {360, 240}, colours::panel);
    widgets::translated(*t.menuGarage, "Titulo", {0, 80}, {340, 50}, {"Garagem", "Garage", "Garaje"}, 30);
    t.btnSaveOficina = widgets::translatedButton(*t.menuGarage, "BtnSalvarOficina", {0, 10}, {300, 60},
                                                 {"Salvar", "Save", "Guardar"}, buyGreen);
    auto* voltar = widgets::translatedButton(*t.menuGarage, "BtnVoltar", {0, -70}, {300, 60},
                                             {"Voltar", "Back", "Volver"}, colours::remove);
    widgets::bindShow(*voltar, *t.menuGarage, false);
    widgets::bindShow(*voltar, *t.menu2, true);
    t.menuGarage->setActive(false);
}

// A flat square of floor, its top face at the object's height, facing up.
std::shared_ptr<engine::Mesh> floorMesh(float halfWidth) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ChaoConcessionaria";
    mesh->positions = {{-halfWidth, 0, -halfWidth}, {-halfWidth, 0, halfWidth}, {halfWidth, 0, halfWidth},
                       {halfWidth, 0, -halfWidth}};
    mesh->normals.assign(4, Vec3(0, 1, 0));
    mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The display spot stands on a floor of its own with a light above it, away from the parked templates.
GameObject* buildDisplay(engine::Scene& scene) {
    GameObject* spot = scene.createObject("VitrineConcessionaria");
    spot->transform().setPosition(kVitrine);
    GameObject* floor = scene.createObject("ChaoConcessionaria", spot);
    floor->addComponent<engine::MeshFilter>(floorMesh(kChaoMeio));
    auto material = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kStandard), "Chao");
    material->color = Color(0.32f, 0.34f, 0.38f, 1);
    floor->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto* box = floor->addComponent<engine::BoxCollider>();
    box->setSize({2 * kChaoMeio, 0.2f, 2 * kChaoMeio});
    box->setCenter({0, -0.1f, 0});
    GameObject* lamp = scene.createObject("LuzConcessionaria", spot);
    lamp->transform().setLocalPosition({0, kAlturaLuz, 0});
    auto* light = lamp->addComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->range = 30;
    light->intensity = 1.6f;
    return spot;
}

}  // namespace

std::vector<std::string> trucksModelNames() {
    std::vector<std::string> out;
    for (const BuiltInTruck& truck : kBuiltInTrucks) out.emplace_back(truck.model);
    return out;
}

std::vector<std::string> trucksSoundNames() {
    return {"SemiTruck", "EngineStart", "EngineFan", "Horn", "ReverseBeep",
            "TurboWhistle", "EngineBrake", "EngineIdle", "EngineHigh"};
}

std::vector<std::string> trucksPictureNames() { return {kPadlock}; }

TrucksScene buildTrucksScene(engine::Scene& scene, const PresentationScene& records) {
    TrucksScene t;
    const auto* library = scene.engine().service<engine::ContentLibrary>();
    t.selecao = scene.createObject("SelecaoCarro")->addComponent<SelecaoCarro>();
    t.selecao->spawnPosition = buildDisplay(scene);
    t.selecao->vehicleType = truckPreset(scene);
    t.selecao->lensFlare = buildLensFlare(scene);
    buildTemplates(t, scene);
    t.driving = buildDrivingPanels(scene, *t.selecao, t.templates, records.hudGame->hudGeral.get());
    t.driveStart = buildDriveStartPanels(scene, *t.selecao);
    buildPanels(t, *records.canvasMenu);
    buildSelectedTruck(t);
    buildControls(t, library);
    buildGarage(t);
    t.menuConcessionaria->setActive(false);
    t.btnConcessionaria = widgets::translatedButton(*records.menuPrincipal, "BtnConcessionaria", {800, -360},
                                                    {300, 90}, {"Concessionária", "Dealership", "Concesionario"},
                                                    colours::button);
    return t;
}

}  // namespace game
