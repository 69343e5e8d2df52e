/*
 * Builds the mods menu and the catalogues behind it in code: panels, buttons and lists are
 * created, then handed to the components that run them. buildModsScene calls the helpers in a
 * fixed order, because each leaves pointers in the ModsScene that later ones need: the catalogues
 * give the import menu its trailer loader, and the import menu gives the map list and the extras
 * panel their parent. One table of built-in trailers feeds both the templates and the lists of
 * model and picture names.
 */
#include "game/mods/scene_mods.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "game/freight/GPS.h"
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
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;
using widgets::Texts;

namespace {

// The built-in trailer templates, in catalogue order: two single trailers and a B-double, each made at build
// time into the content folder with its card picture.
struct BuiltInTrailer {
    const char* model;
    const char* nomeCarga;
    float precoCarga;  // reais
    const char* picture;
};
// Row order is also the order in listReboques, but a row whose model is missing is skipped there:
// without CarretaBau, BitremPadrao would be entry 1, not 2. An index into this table is therefore
// not an index into that list.
const BuiltInTrailer kBuiltInTrailers[] = {
    {"CarretaPadrao", "Carga Geral", 5000, "trailer0"},
    {"CarretaBau", "Alimentos", 3500, "trailer1"},
    {"BitremPadrao", "Grãos", 9000, "trailer2"},
};

// The archive the download button fetches; the settings store key below overrides it on a device.
constexpr const char* kDownloadUrl = "https://example.com/truck-mods/model.zip";
constexpr const char* kDownloadUrlKey = "ModDownloadURL";

// The truck and trailer catalogues with their built-in templates and the shared import progress line.
void buildCatalogues(ModsScene& out, engine::Scene& scene, GameObject& system, const PresentationScene& records) {
    auto* mod = out.mod = system.addComponent<ModSystem>();
    mod->spawnMap = scene.createObject("SpawnMods");
    mod->spawnMap->transform().setPosition({0, -100, 0});
    if (records.loading) {
        mod->txtProgresso = widgets::label(*records.loading, "ProgressoMods", {0, -300}, {900, 60}, "", 30);
        mod->txtProgresso->gameObject().setActive(false);
    }
    auto* reboques = out.reboques = system.addComponent<LoadReboque>();
    // Copied only after the label has been made; taken any earlier, the trailer loader would get
    // an empty reference.
    reboques->txtProgresso = mod->txtProgresso;
    reboques->spawnMap = mod->spawnMap;
    auto* library = scene.engine().service<engine::ContentLibrary>();
    for (const BuiltInTrailer& t : kBuiltInTrailers) {
        GameObject* trailer = builtInTemplate(scene, t.model);
        // A template that cannot be built drops only its own trailer; the loop goes on with the
        // next.
        if (!trailer) continue;
        auto* dados = trailer->addComponent<DadosTrailer>();
        dados->nomeCarga = t.nomeCarga;
        dados->precoCarga = t.precoCarga;
        if (library) dados->imgTrailer = library->picture(t.picture);
        reboques->listReboques.emplace_back(trailer);
    }
    mod->loadCarretinha = reboques;
}

// A folder card: the folder's name and a delete button.
GameObject* folderCard(GameObject& parent, const std::string& labelName) {
    // ZipImportManager::listar makes one card per mod folder from this template and finds the
    // label and the delete button by child name, so the names must stay NomeDaPasta and
    // BtnExcluir.
    auto* card = widgets::panel(parent, "CardPasta", {0, 0}, {420, 60}, colours::card);
    widgets::label(*card, labelName, {-60, 0}, {280, 50}, "", 24, engine::TextAnchor::MiddleLeft);
    // Texts go in the order Portuguese, English, Spanish, here and in the other translated
    // widgets.
    widgets::translatedButton(*card, "BtnExcluir", {150, 0}, {100, 46}, {"Excluir", "Delete", "Eliminar"},
                              colours::remove);
    card->setActive(false);
    return card;
}

// One column of the import menu: the manager sits on the column's own panel and is given that
// panel's widgets. Manager needs the public fields of ZipImportManager, whose awake binds the
// import button only if the reference is set, so the fields must be filled in before awake runs.
template <class Manager>
Manager* importColumn(GameObject& panel, const std::string& name, float x, const Texts& title) {
    auto* column = widgets::panel(panel, name, {x, 0}, {460, 760}, colours::card);
    widgets::translated(*column, "Titulo", {0, 340}, {440, 50}, title, 30);
    auto* m = column->addComponent<Manager>();
    m->fileBrowserButton = widgets::translatedButton(*column, "BtnImportar", {0, 270}, {300, 70},
                                                     {"Importar ZIP", "Import ZIP", "Importar ZIP"}, colours::button);
    m->_progressText = widgets::label(*column, "Status", {0, 200}, {440, 60}, "", 22);
    // The height is 420, so around -170 the list runs from 40 down to -380, the bottom edge of the
    // 760-high column, and stays clear of the status line above it.
    m->listaContainer = widgets::list(*column, "Lista", {0, -170}, {440, 660 - 240});
    m->cardPrefab = folderCard(*column, "NomeDaPasta");
    return m;
}

// The trailer loader's folder cards, in the trailer column; no control lists them yet.
void buildTrailerCards(LoadReboque& reboques, GameObject& trailerColumn) {
    reboques.listaContainer = widgets::list(trailerColumn, "PastasReboques", {0, -360}, {440, 0});
    auto* card = widgets::panel(trailerColumn, "CardReboque", {0, 0}, {420, 90}, colours::card);
    widgets::label(*card, "TextCarName", {60, 0}, {280, 60}, "", 24, engine::TextAnchor::MiddleLeft);
    widgets::image(*card, "CarImage", {-140, 0}, {120, 80});
    card->addComponent<engine::Button>();
    card->setActive(false);
    reboques.cardPrefab = card;
}

// The three zip import columns on one panel opened from the main menu.
void buildImportMenu(ModsScene& out, const PresentationScene& records) {
    out.menuImportar = widgets::fullPanel(*records.canvasMenu, "MenuImportar", colours::panel);
    // Columns are 460 wide and 480 apart (-720, -240, 240, then 720 for the map list), which
    // leaves a gap of 20.
    importColumn<VkCaminhao>(*out.menuImportar, "ImportarCaminhoes", -720, {"Caminhões", "Trucks", "Camiones"});
    auto* trailers = importColumn<VkTrailer>(*out.menuImportar, "ImportarReboques", -240,
                                             {"Reboques", "Trailers", "Remolques"});
    // Dereferences out.reboques, so buildCatalogues must have run first. The manager's
    // gameObject() is the column panel it was added to.
    buildTrailerCards(*out.reboques, trailers->gameObject());
    importColumn<VkMap>(*out.menuImportar, "ImportarMapas", 240, {"Mapas", "Maps", "Mapas"});
    auto* abrir = widgets::translatedButton(*records.menuPrincipal, "BtnMods", {800, -250}, {300, 90},
                                            {"Mods", "Mods", "Mods"}, colours::button);
    auto* fechar = widgets::translatedButton(*out.menuImportar, "BtnFechar", {0, -460}, {260, 70},
                                             {"Fechar", "Close", "Cerrar"}, colours::remove);
    // The opening button is on the main menu, outside the panel it shows; the closing one is
    // inside and disappears with it.
    widgets::bindShow(*abrir, *out.menuImportar, true);
    widgets::bindShow(*fechar, *out.menuImportar, false);
}

// The imported maps' list; imported maps get a GPS object of their own (set-up removes its children).
void buildMapList(ModsScene& out, engine::Scene& scene, GameObject& system) {
    auto* mapSettings = system.addComponent<MapSettings>();
    mapSettings->gps = scene.createObject("GPSMapasImportados")->addComponent<GPS>();
    auto* mapas = out.mapas = system.addComponent<ModMapSystem>();
    mapas->mapSettings = mapSettings;
    mapas->spawnMap = scene.createObject("SpawnMapas");
    // Runs from 380 down to -120. The extras panel, 320 high around -300, starts at -140, so the
    // two share the fourth column with a gap of 20.
    auto* column = widgets::panel(*out.menuImportar, "Mapas", {720, 130}, {460, 500}, colours::card);
    widgets::translated(*column, "Titulo", {0, 220}, {440, 50}, {"Carregar mapa", "Load map", "Cargar mapa"}, 30);
    mapas->txtProgresso = widgets::label(*column, "Progresso", {0, 170}, {440, 40}, "", 22);
    mapas->listaContainer = widgets::list(*column, "Lista", {0, -60}, {440, 380});
    auto* card = widgets::panel(*column, "CardMapa", {0, 0}, {420, 90}, colours::card);
    widgets::label(*card, "TextMapName", {60, 0}, {280, 60}, "", 24, engine::TextAnchor::MiddleLeft);
    widgets::button(*card, "ImageMapa", {-140, 0}, {120, 80}, "", colours::button);
    card->setActive(false);
    mapas->cardPrefab = card;
}

// The built-in address is set first and replaced only by a non-empty stored one, so a device
// without a settings store, or with the key left blank, keeps the default. The setting is read
// here once, while the scene is built.
void buildDownload(GameObject& extras) {
    auto* download = extras.addComponent<DownloadURL>();
    download->inputFieldLink = widgets::translatedInputField(extras, "Link", {-60, 120}, {300, 50},
                                                             {"Link do mod", "Mod link", "Enlace del mod"});
    download->botaoDownload = widgets::translatedButton(extras, "BtnDownload", {170, 120}, {110, 50},
                                                        {"Baixar", "Download", "Descargar"}, colours::button);
    download->textoStatus = widgets::label(extras, "StatusDownload", {0, 70}, {440, 40}, "", 20);
    download->url = kDownloadUrl;
    if (auto* settings = extras.scene().engine().service<engine::SettingsStore>()) {
        const std::string configured = settings->getString(kDownloadUrlKey);
        if (!configured.empty()) download->url = configured;
    }
}

void buildMusic(GameObject& extras) {
    auto* music = extras.addComponent<Vkmp3>();
    music->audioSource = extras.addComponent<engine::AudioSource>();
    music->fileBrowserButton = widgets::translatedButton(extras, "BtnMusica", {-150, 0}, {130, 60},
                                                         {"Música", "Music", "Música"}, colours::button);
    music->playButton = widgets::translatedButton(extras, "BtnPlay", {0, 0}, {130, 60},
                                                  {"Play", "Play", "Reproducir"}, colours::button);
    music->pauseButton = widgets::translatedButton(extras, "BtnPause", {150, 0}, {130, 60},
                                                   {"Pause", "Pause", "Pausa"}, colours::button);
    // The panel is the slider's own object, drawn as a white bar at 30 percent opacity.
    auto& sliderObj = *widgets::panel(extras, "Volume", {0, -70}, {400, 30}, Color(1, 1, 1, 0.3f));
    music->volumeSlider = sliderObj.addComponent<engine::Slider>();
    music->statusText = widgets::label(extras, "StatusMusica", {0, -120}, {440, 40}, "", 20);
}

}  // namespace

// No library, no model of that name and a failed build all end in null, and the position is set
// only on a real object. Callers must check the result, as buildCatalogues does.
GameObject* builtInTemplate(engine::Scene& scene, const std::string& name) {
    auto* library = scene.engine().service<engine::ContentLibrary>();
    const engine::ModelData* model = library ? library->model(name) : nullptr;
    GameObject* root = model ? engine::ModelBuilder::build(scene, *model, name) : nullptr;
    if (root) root->transform().setPosition({0, -100, 0});
    return root;
}

std::vector<std::string> modsModelNames() {
    std::vector<std::string> out;
    for (const BuiltInTrailer& t : kBuiltInTrailers) out.emplace_back(t.model);
    return out;
}

// Same row order as modsModelNames, so entry 1 of both lists belongs to CarretaBau, with trailer1
// as its picture.
std::vector<std::string> modsPictureNames() {
    std::vector<std::string> out;
    for (const BuiltInTrailer& t : kBuiltInTrailers) out.emplace_back(t.picture);
    return out;
}

// records.canvasMenu and records.menuPrincipal must be set, since the import menu dereferences
// both; records.loading may be null, which leaves the catalogues without a progress line.
ModsScene buildModsScene(engine::Scene& scene, const PresentationScene& records) {
    ModsScene out;
    GameObject& system = *scene.createObject("Mods");
    buildCatalogues(out, scene, system, records);
    buildImportMenu(out, records);
    buildMapList(out, scene, system);
    // The model download and the music player share one panel.
    auto* extras = widgets::panel(*out.menuImportar, "Extras", {720, -300}, {460, 320}, colours::card);
    buildDownload(*extras);
    buildMusic(*extras);
    // Hidden last, once everything is parented to it; BtnMods opens it.
    out.menuImportar->setActive(false);
    return out;
}

}  // namespace game
