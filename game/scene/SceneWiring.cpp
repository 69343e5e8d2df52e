#include "game/scene/SceneWiring.h"

#include <iterator>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/MobileInput.h"
#include "engine/core/Scene.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/enet/EnetClientTransport.h"
#include "game/freight/GPS.h"
#include "game/freight/Guincho.h"
#include "game/lobby/SelectTruckSystem.h"
#include "game/lobby/Template.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModMapSystem.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/ControlesCaminhao.h"
#include "game/presentation/CopiarPix.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/MenuCameraOrbit.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/QualityMenu.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/Carregamento.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/Languages.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/scene/WorkshopWiring.h"
#include "game/scene/GpsWiring.h"

namespace game {

namespace {

// The menu camera's two poses, from the dealership's display spot (metres), until the built-in worlds give map
// 1's: in front of the truck and to its left, above the cab, and from behind on its right; both aim at the cab.
constexpr engine::Vec3 kVistaConcessionaria[] = {{-9.0f, 3.8f, 11.0f}, {8.0f, 3.0f, -10.0f}};
constexpr engine::Vec3 kAlvoConcessionaria{0, 1.2f, 0};

// The interface record gathers the dealership's widgets for every subsystem.
void wireRecords(const SceneParts& p) {
    HUDGame& hud = *p.records.hudGame;
    hud.menuConcessionaria = p.trucks.menuConcessionaria;
    hud.menu1 = p.trucks.menu1;
    hud.menu2 = p.trucks.menu2;
    hud.imgTruck = p.trucks.imgTruck;
    hud.nomeCaminhao = p.trucks.nomeCaminhao;
    hud.precoTXT = p.trucks.precoTXT;
    hud.IniciarCarregamentoMods = p.trucks.btnConcessionaria;
    hud.nextButton = p.trucks.nextButton;
    hud.previousButton = p.trucks.previousButton;
    hud.watchAdsButton = p.trucks.watchAdsButton;
    hud.buyVehicleButton = p.trucks.buyVehicleButton;
    hud.driveVehicleButton = p.trucks.driveVehicleButton;
    hud.openGarage = p.trucks.openGarage;
    hud.cadeado = p.trucks.cadeado;
    hud.btnSaveOficina = p.trucks.btnSaveOficina;
    hud.menuGarage = p.trucks.menuGarage;
    hud.quality = p.settings.quality;
}

// The HUD binding builds the bound truck's cargo cards in the job menus; the orbit camera turns round the
// dealership display spot.
void wirePresentation(const SceneParts& p) {
    p.records.updateHud->hudf = p.freight.fretes;
    p.records.orbit->target = p.trucks.selecao->spawnPosition;
}

// The drive starts' controls on the driving HUD, their spawn-point menu over the worlds' spawn places.
void wireDriveStarts(const SceneParts& p) {
    if (HUDGame* hud = p.records.hudGame) {
        hud->VehicleControls = p.trucks.driving.VehicleControls;
        hud->sliderSensiVolante = p.trucks.driving.sliderSensiVolante;
        hud->menuSelecaoSpawn = p.trucks.driveStart.menuSelecaoSpawn;
    }
    DriveStartPanels driveStart = p.trucks.driveStart;
    if (!p.world.shared.spawnPlaces.empty()) setSpawnPlaces(driveStart, p.world.shared.spawnPlaces);
}

// The shell: the records it routes the start-up through, the language menu it fills, the map switch a new
// profile turns on, the dealership its first drive and rewards act on, and the tow its reward calls.
void wireShell(const SceneParts& p) {
    const ShellScene& s = p.shell;
    s.carregamento->hudGame = p.records.hudGame;
    s.carregamento->hudMenu = p.records.hudMenu;
    s.languages->canvasLanguages = p.records.languageMenu;
    if (s.languages->btnLanguages) widgets::bindShow(*s.languages->btnLanguages, *p.records.languageMenu, true);
    s.profile->newMap = p.records.newMap;
    s.profile->selecao = p.trucks.selecao;
    s.pexlo->selecao = p.trucks.selecao;
    s.pexlo->guincho = p.freight.guincho;
}

// The dealership shows the truck catalogue's templates in the records' widgets, sells them for the balance
// (shown on its panel too), rents them by advertisement, binds the HUD and the driving camera to each copy, and
// is what the menu camera looks at.
void wireDealership(const SceneParts& p) {
    SelecaoCarro& selecao = *p.trucks.selecao;
    selecao.hudGame = p.records.hudGame;
    selecao.dinheiro = p.shell.dinheiro;
    selecao.mod = p.mods.mod;
    selecao.updateHud = p.records.updateHud;
    selecao.hudM = p.records.hudMenu;
    selecao.load = p.shell.carregamento;
    selecao.pexlo = p.shell.pexlo;
    selecao.cam = p.records.cam;
    selecao.menuCam = p.records.menuCam;
    selecao.modReboque = p.mods.reboques;
    wireDriveStarts(p);
    if (p.trucks.saldo) p.shell.dinheiro->dinheiroTXT.push_back(p.trucks.saldo);
    if (!selecao.spawnPosition) return;
    const engine::Vec3 spot = selecao.spawnPosition->transform().position();
    for (size_t i = 0; i < p.records.menuPoses.size() && i < std::size(kVistaConcessionaria); ++i) {
        engine::Transform& pose = p.records.menuPoses[i]->transform();
        pose.setPosition(spot + kVistaConcessionaria[i]);
        pose.lookAt(spot + kAlvoConcessionaria);
    }
    // Where the tour starts, so the first fade shows the display spot.
    engine::Transform& view = p.records.menuCam->transform();
    view.setPosition(spot + kVistaConcessionaria[0]);
    view.lookAt(spot + kAlvoConcessionaria);
}

// The catalogues: the built-in trucks, the records and the language for their menus and progress, the dealership's card list they
// fill, the advertisement banner they remove, and the job lists the trailers are offered in.
void wireCatalogues(const SceneParts& p) {
    ModSystem& mod = *p.mods.mod;
    // The built-in trucks head the catalogue, before any imported one.
    mod.listVehicles.insert(mod.listVehicles.begin(), p.trucks.templates.begin(), p.trucks.templates.end());
    mod.hud = p.records.hudGame;
    mod.lang = p.shell.languages;
    mod.pexlo = p.shell.pexlo;
    mod.selecao = p.trucks.selecao;
    mod.listaContainer = p.trucks.cards;
    mod.cardPrefab = p.trucks.cardCaminhao;
    LoadReboque& reboques = *p.mods.reboques;
    reboques.hud = p.records.hudGame;
    reboques.lang = p.shell.languages;
    reboques.hudF = p.freight.fretes;
    p.mods.mapas->lang = p.shell.languages;
}

// With the world's spawn points, the trucks' stand-in spawn floor goes: it lies across map 1's ring road on the
// default layer, which the traffic cars stop for.
void removeStandInSpawn(const SceneParts& p) {
    if (!p.world.shared.worldSpawn) return;
    if (engine::GameObject* floor = p.trucks.selecao->scene().find("ChaoSpawn")) p.trucks.selecao->scene().destroy(floor);
}

// The dealership shows its truck on the district's display spot; drives start at the world spawn point.
void wireWorld(const SceneParts& p) {
    const SharedWorldRecord& shared = p.world.shared;
    SelecaoCarro& selecao = *p.trucks.selecao;
    if (shared.displaySpot && selecao.spawnPosition)
        selecao.spawnPosition->transform().setPositionAndRotation(shared.displaySpot->transform().position(),
                                                                  shared.displaySpot->transform().rotation());
    selecao.spawnVehicleScene = shared.worldSpawn;
    selecao.spawnPlayerPos = shared.driverSpawn;
    removeStandInSpawn(p);
}

// The lobby: its button in the main menu, the networked truck's button in the dealership menu, the records and
// cameras the truck's screen switch acts on, and the truck template the client creates copies of.
void wireLobby(const SceneParts& p) {
    const LobbyScene& l = p.lobby;
    if (p.records.menuPrincipal) l.btnMultiplayer->gameObject().setParent(p.records.menuPrincipal, false);
    if (p.trucks.menuConcessionaria) {
        l.btnOnlineTruck->gameObject().setParent(p.trucks.menuConcessionaria, false);
        // Above the buy, rent and drive row, clear of it.
        l.btnOnlineTruck->getComponent<engine::RectTransform>()->place({0, -340}, {360, 80});
    }
    SelectTruckSystem& s = *l.selectTruck;
    s.hud = p.records.hudGame;
    s.menuCameraMovement = p.records.menuCam;
    s.camVehicle = p.records.cam;
    // Where the dealership's drives start: on the road, clear of the dealership's display truck.
    if (p.world.shared.worldSpawn) s.spawnVehicle = p.world.shared.worldSpawn;
    if (auto* client = l.templ->engine().service<engine::net::NetClient>())
        client->registerTemplate(l.truckTemplate->name(), *l.truckTemplate);
}

// The map switch: both maps' records and GPSs, the tow service and the freight component. The scene starts as
// map 1's switch leaves it, so map 1's points, icons and tow points are handed over now: a later launch calls no
// switch until a map button is pressed.
void wireMapSwitch(const SceneParts& p) {
    NewMapActivate& m = *p.records.newMap;
    fillMapSwitch(m, p.world);
    m.gps = p.world.map1.gps;
    m.gps2R = p.world.map2.gps;
    m.guincho = p.freight.guincho;
    m.hudf = p.freight.fretes;
    if (m.hudf) {
        m.hudf->pontosEntrega = m.pontosEntrega1;
        m.hudf->iconesTrabalho = m.iconesTrabalho1;
    }
    if (m.guincho) m.guincho->pontosSpawn = m.listGuincho1;
    for (const auto& ponto : m.pontosEntrega2)
        if (ponto) ponto->setActive(false);
}

// The main menu's Pix button copies the configured key.
void wirePix(const SceneParts& p) {
    if (p.records.copiarPix) p.records.copiarPix->chavePix = p.shell.chavePix;
}

// The driver: the dealership's driver template and on-foot rig, the clothes file name every truck copy's save
// compares its own with, and the clothes shop on the built-in worlds' zone with the HUD its menu hides.
void wireDriver(const SceneParts& p) {
    const DriverScene& d = p.driver;
    SelecaoCarro& selecao = *p.trucks.selecao;
    selecao.playerPrefab = d.playerPrefab;
    selecao.camPlayer = d.camPlayer;
    selecao.clothesFileName = d.clothesFileName;
    if (engine::GameObject* zone = p.world.shared.clothesShopZone) placeClothesShop(d, *zone, p.records.hudGame);
}

}  // namespace

void wireSettings(const SettingsScene& s, const SettingsTargets& t) {
    QualityMenu& q = *s.quality;
    if (t.sun) {
        q.directionalLight = {t.sun};
        q.directionalOriginal = &t.sun->gameObject();
    }
    q.cam = t.camera;
    q.spawner = t.spawner;
    ControlesCaminhao& c = *s.steering;
    c.controles = t.controls;
    if (t.controls) {
        if (t.controls->steeringWheel) c.volanteHUD = &t.controls->steeringWheel->gameObject();
        if (t.controls->rightArrow) c.setaDireitaHUD = &t.controls->rightArrow->gameObject();
        if (t.controls->leftArrow) c.setaEsquerdaHUD = &t.controls->leftArrow->gameObject();
    }
}

void wireServices(engine::Engine& engine) {
    if (!engine.service<engine::net::NetClient>())
        engine.setService<engine::net::NetClient>(
            std::make_unique<engine::net::NetClient>(engine, engine::net::EnetClientTransport::opener()));
}

void wireScene(const SceneParts& p) {
    wireRecords(p);
    wirePresentation(p);
    wireShell(p);
    wireDealership(p);
    wireCatalogues(p);
    wireWorld(p);
    wireGps(p);
    // The vehicle input adds its own as it joins the scene.
    SettingsTargets targets;
    targets.camera = p.records.cam->cam.get();
    targets.spawner = p.world.spawner;
    if (engine::GameObject* controls = p.trucks.driving.VehicleControls)
        targets.controls = controls->getComponent<engine::MobileInput>();
    wireSettings(p.settings, targets);
    wireLobby(p);
    wireFreight(p);
    wireRoad(p);
    wireMapSwitch(p);
    wirePix(p);
    wireWorkshop(p);
    wireDriver(p);
}

}  // namespace game
