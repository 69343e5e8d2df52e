#include "game/mods/scene_mods.h"

#include <filesystem>

#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/DownloadURL.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/MapSettings.h"
#include "game/mods/ModMapSystem.h"
#include "game/mods/ModSystem.h"
#include "game/mods/VkCaminhao.h"
#include "game/mods/VkMap.h"
#include "game/mods/VkTrailer.h"
#include "game/mods/Vkmp3.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/Languages.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kPanel(0.08f, 0.12f, 0.18f, 0.97f);
const Color kButton(0.20f, 0.45f, 0.75f, 1);
const Color kDelete(0.70f, 0.20f, 0.20f, 1);
const Color kCard(0.15f, 0.20f, 0.28f, 1);

// The archive the download button fetches; the settings store key below overrides it on a device.
constexpr const char* kDownloadUrl = "https://example.com/truck-mods/model.zip";
constexpr const char* kDownloadUrlKey = "ModDownloadURL";

// A built-in template made from one of the fixture generator's stock models, parked below the world where the
// imported templates are parked.
GameObject* builtInTemplate(engine::Scene& scene, const fbxgen::ModelDesc& model, const std::string& name) {
    // A file of its own for each build: several games (or tests) may build their scenes at the same moment.
    auto file = std::filesystem::temp_directory_path() /
                ("truckgame-builtin-" + name + "-" + engine::Guid::newGuid() + ".fbx");
    std::string error;
    GameObject* root = nullptr;
    if (fbxgen::writeModel(model, file, &error)) {
        auto parsed = engine::parseModelFile(file.string());
        if (parsed.ok)
            root = engine::ModelBuilder::build(scene, parsed.data, name);
        else
            error = parsed.error;
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (!root) {
        engine::Log::error("Built-in model ", name, " unavailable: ", error);
        return nullptr;
    }
    root->transform().setPosition({0, -100, 0});
    return root;
}

GameObject* list(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                 engine::LayoutGroup::Axis axis) {
    auto* o = widgets::panel(parent, name, position, size, Color(0, 0, 0, 0.2f));
    auto* layout = o->addComponent<engine::LayoutGroup>();
    layout->axis = axis;
    layout->spacing = 8;
    layout->fitContent = false;
    return o;
}

// A folder card: the folder's name and a delete button.
GameObject* folderCard(GameObject& parent, const std::string& labelName) {
    auto* card = widgets::panel(parent, "CardPasta", {0, 0}, {420, 60}, kCard);
    widgets::label(*card, labelName, {-60, 0}, {280, 50}, "", 24, engine::TextAnchor::MiddleLeft);
    widgets::button(*card, "BtnExcluir", {150, 0}, {100, 46}, "Excluir", kDelete);
    card->setActive(false);
    return card;
}

template <class Manager>
Manager* importColumn(GameObject& panel, const std::string& name, float x, const std::string& title) {
    auto* column = widgets::panel(panel, name, {x, 0}, {460, 760}, kCard);
    widgets::label(*column, "Titulo", {0, 340}, {440, 50}, title, 30);
    auto* m = column->addComponent<Manager>();
    m->fileBrowserButton = widgets::button(*column, "BtnImportar", {0, 270}, {300, 70}, "Importar ZIP", kButton);
    m->_progressText = widgets::label(*column, "Status", {0, 200}, {440, 60}, "", 22);
    m->listaContainer = list(*column, "Lista", {0, -170}, {440, 660 - 240}, engine::LayoutGroup::Axis::Vertical);
    m->cardPrefab = folderCard(*column, "NomeDaPasta");
    return m;
}

}  // namespace

ModsScene buildModsScene(engine::Scene& scene, const PresentationScene& records, SelecaoCarro* selecao,
                         HUDFretes* fretes, Languages* lang, PexloManager* pexlo) {
    ModsScene out;
    HUDGame& hud = *records.hudGame;
    GameObject& canvas = *records.canvasMenu;
    GameObject& system = *scene.createObject("Mods");

    // Dealership: the card list on the left, the two side panels the dealership fills.
    out.menuConcessionaria = widgets::fullPanel(canvas, "MenuConcessionaria", Color(0, 0, 0, 0));
    hud.menuConcessionaria = out.menuConcessionaria;
    hud.menu1 = widgets::panel(*out.menuConcessionaria, "Menu1", {-760, 0}, {360, 900}, kPanel);
    hud.menu2 = widgets::panel(*out.menuConcessionaria, "Menu2", {760, -380}, {360, 240}, kPanel);
    auto* cards = list(*hud.menu1, "Cards", {0, 0}, {340, 880}, engine::LayoutGroup::Axis::Vertical);
    auto* truckCard = widgets::button(*out.menuConcessionaria, "CardCaminhao", {0, 0}, {320, 180}, "", kCard);
    widgets::image(truckCard->gameObject(), "TruckImage", {0, 0}, {300, 160})->raycastTarget = false;
    truckCard->gameObject().setActive(false);
    // The selected truck: picture above the side panel, name and price on it (filled by SelecaoCarro).
    hud.imgTruck = widgets::image(*out.menuConcessionaria, "ImgTruck", {760, 0}, {320, 180});
    hud.imgTruck->raycastTarget = false;
    hud.nomeCaminhao = widgets::label(*hud.menu2, "NomeCaminhao", {0, 60}, {340, 60}, "Genérico", 30);
    hud.precoTXT = widgets::label(*hud.menu2, "PrecoCaminhao", {0, 0}, {340, 50}, "Valor Não Configurado", 26,
                                  engine::TextAnchor::MiddleCenter, Color(0.55f, 0.90f, 0.55f, 1));
    out.menuConcessionaria->setActive(false);

    auto* mod = system.addComponent<ModSystem>();
    out.mod = mod;
    mod->hud = &hud;
    mod->lang = lang;
    mod->pexlo = pexlo;
    mod->selecao = selecao;
    mod->listaContainer = cards;
    mod->cardPrefab = &truckCard->gameObject();
    mod->spawnMap = scene.createObject("SpawnMods");
    mod->spawnMap->transform().setPosition({0, -100, 0});
    if (records.loading)
        mod->txtProgresso = widgets::label(*records.loading, "ProgressoMods", {0, -300}, {900, 60}, "", 30);
    if (mod->txtProgresso) mod->txtProgresso->gameObject().setActive(false);
    if (auto* truck = builtInTemplate(scene, fbxgen::truckModel(), "CaminhaoPadrao")) {
        auto* dados = truck->addComponent<DadosCaminhao>();
        dados->nome = "Caminhão Padrão";
        mod->listVehicles.emplace_back(truck);
    }
    hud.IniciarCarregamentoMods =
        widgets::button(*records.menuPrincipal, "BtnConcessionaria", {800, -360}, {300, 90}, "Concessionária", kButton);

    auto* reboques = system.addComponent<LoadReboque>();
    out.reboques = reboques;
    reboques->hud = &hud;
    reboques->lang = lang;
    reboques->hudF = fretes;
    reboques->txtProgresso = mod->txtProgresso;
    reboques->spawnMap = mod->spawnMap;
    if (auto* trailer = builtInTemplate(scene, fbxgen::trailerModel(), "CarretaPadrao")) {
        auto* dados = trailer->addComponent<DadosTrailer>();
        dados->nomeCarga = "Carga Geral";
        dados->precoCarga = 5000;
        reboques->listReboques.emplace_back(trailer);
    }
    mod->loadCarretinha = reboques;

    // Import menus, maps, download and music, on one panel opened from the main menu.
    out.menuImportar = widgets::fullPanel(canvas, "MenuImportar", kPanel);
    importColumn<VkCaminhao>(*out.menuImportar, "ImportarCaminhoes", -720, "Caminhões");
    auto* trailerColumn = &importColumn<VkTrailer>(*out.menuImportar, "ImportarReboques", -240, "Reboques")->gameObject();
    // The trailer loader's folder cards; no control lists them yet.
    reboques->listaContainer =
        list(*trailerColumn, "PastasReboques", {0, -360}, {440, 0}, engine::LayoutGroup::Axis::Vertical);
    auto* trailerCard = widgets::panel(*trailerColumn, "CardReboque", {0, 0}, {420, 90}, kCard);
    widgets::label(*trailerCard, "TextCarName", {60, 0}, {280, 60}, "", 24, engine::TextAnchor::MiddleLeft);
    widgets::image(*trailerCard, "CarImage", {-140, 0}, {120, 80});
    trailerCard->addComponent<engine::Button>();
    trailerCard->setActive(false);
    reboques->cardPrefab = trailerCard;
    importColumn<VkMap>(*out.menuImportar, "ImportarMapas", 240, "Mapas");
    auto* abrir = widgets::button(*records.menuPrincipal, "BtnMods", {800, -250}, {300, 90}, "Mods", kButton);
    auto* fechar = widgets::button(*out.menuImportar, "BtnFechar", {0, -460}, {260, 70}, "Fechar", kDelete);
    abrir->onClick.addPersistentListener([m = engine::Ref<GameObject>(out.menuImportar)] {
        if (m) m->setActive(true);
    });
    fechar->onClick.addPersistentListener([m = engine::Ref<GameObject>(out.menuImportar)] {
        if (m) m->setActive(false);
    });

    // Imported maps get a GPS object of their own: set-up removes its children.
    auto* mapSettings = system.addComponent<MapSettings>();
    mapSettings->gps = scene.createObject("GPSMapasImportados")->addComponent<GPS>();
    auto* mapas = system.addComponent<ModMapSystem>();
    out.mapas = mapas;
    mapas->lang = lang;
    mapas->mapSettings = mapSettings;
    mapas->spawnMap = scene.createObject("SpawnMapas");
    auto* mapColumn = widgets::panel(*out.menuImportar, "Mapas", {720, 130}, {460, 500}, kCard);
    widgets::label(*mapColumn, "Titulo", {0, 220}, {440, 50}, "Carregar mapa", 30);
    mapas->txtProgresso = widgets::label(*mapColumn, "Progresso", {0, 170}, {440, 40}, "", 22);
    mapas->listaContainer = list(*mapColumn, "Lista", {0, -60}, {440, 380}, engine::LayoutGroup::Axis::Vertical);
    auto* mapCard = widgets::panel(*mapColumn, "CardMapa", {0, 0}, {420, 90}, kCard);
    widgets::label(*mapCard, "TextMapName", {60, 0}, {280, 60}, "", 24, engine::TextAnchor::MiddleLeft);
    widgets::button(*mapCard, "ImageMapa", {-140, 0}, {120, 80}, "", kButton);
    mapCard->setActive(false);
    mapas->cardPrefab = mapCard;

    auto* extras = widgets::panel(*out.menuImportar, "Extras", {720, -300}, {460, 320}, kCard);
    auto* download = extras->addComponent<DownloadURL>();
    download->inputFieldLink = widgets::inputField(*extras, "Link", {-60, 120}, {300, 50}, "Link do mod");
    download->botaoDownload = widgets::button(*extras, "BtnDownload", {170, 120}, {110, 50}, "Baixar", kButton);
    download->textoStatus = widgets::label(*extras, "StatusDownload", {0, 70}, {440, 40}, "", 20);
    download->url = kDownloadUrl;
    if (auto* settings = scene.engine().service<engine::SettingsStore>()) {
        const std::string configured = settings->getString(kDownloadUrlKey);
        if (!configured.empty()) download->url = configured;
    }

    auto* music = extras->addComponent<Vkmp3>();
    music->audioSource = extras->addComponent<engine::AudioSource>();
    music->fileBrowserButton = widgets::button(*extras, "BtnMusica", {-150, 0}, {130, 60}, "Música", kButton);
    music->playButton = widgets::button(*extras, "BtnPlay", {0, 0}, {130, 60}, "Play", kButton);
    music->pauseButton = widgets::button(*extras, "BtnPause", {150, 0}, {130, 60}, "Pause", kButton);
    auto& sliderObj = *widgets::panel(*extras, "Volume", {0, -70}, {400, 30}, Color(1, 1, 1, 0.3f));
    music->volumeSlider = sliderObj.addComponent<engine::Slider>();
    music->statusText = widgets::label(*extras, "StatusMusica", {0, -120}, {440, 40}, "", 20);
    out.menuImportar->setActive(false);

    if (selecao) {
        selecao->mod = mod;
        selecao->spawnPosition = scene.createObject("VitrineConcessionaria");
    }
    return out;
}

}  // namespace game
