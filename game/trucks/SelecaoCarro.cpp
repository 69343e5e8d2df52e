#include "game/trucks/SelecaoCarro.h"

#include "engine/core/ExceptionText.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/shell/Carregamento.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/ConfigureMod.h"
#include "game/trucks/Data.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SpawnSelect.h"

namespace game {

namespace {

// The driver template's on-foot controls canvas and its enter button, direct children.
constexpr const char* kJoysticks = "UI_Canvas_AmbuloInputs_Joysticks";
constexpr const char* kEntrar = "btnEntrarCaminhao";

void mostrarWidget(const engine::Component* widget, bool shown) {
    if (widget) widget->gameObject().setActive(shown);
}

void mostrarSe(engine::GameObject* g, bool shown) {
    if (g) g->setActive(shown);
}

// A canvas object switched on with its canvas.
void ligarCanvas(engine::GameObject* g) {
    if (!g) return;
    g->setActive(true);
    if (auto* canvas = g->getComponent<engine::Canvas>()) canvas->setEnabled(true);
}

void ligar(engine::Button* button, engine::Object& alvo, std::function<void()> fn) {
    if (button) button->onClick.addListener(alvo, std::move(fn));
}

}  // namespace

void SelecaoCarro::start() {
    if (HUDGame* hud = hudGame.get()) {
        ligar(hud->nextButton.get(), *this, [this] { nextVehicle(); });
        ligar(hud->previousButton.get(), *this, [this] { previousVehicle(); });
        ligar(hud->driveVehicleButton.get(), *this, [this] { driveVehicle(); });
        ligar(hud->watchAdsButton.get(), *this, [this] {
            if (pexlo) pexlo->ShowRewardedAd();
        });
        ligar(hud->buyVehicleButton.get(), *this, [this] { comprarCaminhao(); });
        ligar(hud->openGarage.get(), *this, [this] { openGarage(); });
        // A press saves the truck current at that moment. Bound from the first frame, since a new profile's first
        // drive reaches the workshop without a dealership refresh.
        ligar(hud->btnSaveOficina.get(), *this, [this] {
            if (Data* data = vehiclePrefab ? vehiclePrefab->getComponent<Data>() : nullptr) data->Save();
        });
    }
    // A truck made before this first frame (by a card press or a drive in the frame the scene started) stays.
    if (!mod || mod->listVehicles.empty() || vehiclePrefab) return;
    instanceVehicle(indexVehicle, spawnPosition.get());
    if (vehiclePrefab && updateHud) updateHud->updateControls(vehiclePrefab.get());
}

void SelecaoCarro::update() {
    HUDGame* hud = mod ? mod->hud.get() : nullptr;
    if (!hud || mod->listVehicles.empty()) return;
    const bool livre = desbloqueado();
    if (livre) isDesbloqueado[size_t(indexVehicle)] = true;
    mostrarWidget(hud->driveVehicleButton.get(), livre);
    mostrarWidget(hud->watchAdsButton.get(), !livre);
    mostrarWidget(hud->buyVehicleButton.get(), !livre);
    mostrarWidget(hud->cadeado.get(), !livre);
}

bool SelecaoCarro::desbloqueado() const {
    // An index without an unlock flag counts as locked.
    if (indexVehicle < 0 || size_t(indexVehicle) >= isDesbloqueado.size()) return false;
    if (isDesbloqueado[size_t(indexVehicle)]) return true;
    // Profile creation changes the index without making a copy: another truck's purchase must not unlock it.
    if (!vehiclePrefab || indiceCopia_ != indexVehicle) return false;
    const Data* data = vehiclePrefab->getComponent<Data>();
    return data && data->isComprado == 1;
}

void SelecaoCarro::mostrar(int index) {
    indexVehicle = index;
    instanceVehicle(indexVehicle, spawnPosition.get());
    if (updateHud) {
        updateHud->updateControls(vehiclePrefab.get());
        engine::Log::info("Não é núlo");
    } else {
        engine::Log::info("é núlo");
    }
    UpdateHUD();
}

void SelecaoCarro::nextVehicle() {
    if (!mod || mod->listVehicles.empty()) return;
    const int n = int(mod->listVehicles.size());
    mostrar((indexVehicle + 1) % n);
}

void SelecaoCarro::previousVehicle() {
    if (!mod || mod->listVehicles.empty()) return;
    const int n = int(mod->listVehicles.size());
    mostrar(indexVehicle <= 0 ? n - 1 : indexVehicle - 1);
}

void SelecaoCarro::UpdateHUD() {
    HUDGame* hud = mod ? mod->hud.get() : nullptr;
    if (!hud) return;
    if (mod->listVehicles.empty()) {
        mostrarWidget(hud->driveVehicleButton.get(), false);
        mostrarWidget(hud->watchAdsButton.get(), false);
        return;
    }
    auto* dados = vehiclePrefab ? vehiclePrefab->getComponent<DadosCaminhao>() : nullptr;
    const bool carregados = mod->modsCarregados;
    if (hud->nomeCaminhao) {
        // Names come from mod files: shown as written.
        hud->nomeCaminhao->setPlainText(carregados && dados && !dados->nome.empty() ? dados->nome : "Genérico");
    }
    if (hud->imgTruck && dados) {
        hud->imgTruck->setSprite(dados->img);
        hud->imgTruck->setNativeSize();
    }
    if (hud->precoTXT) {
        hud->precoTXT->setPlainText(carregados && dados && dados->precoCaminhao > 0
                                        ? brl_.currency(dados->precoCaminhao)
                                        : "Valor Não Configurado");
    }
    if (cam) cam->ajustarCam();
    mostrarWidget(hud->previousButton.get(), indexVehicle > 0);
}

void SelecaoCarro::comprarCaminhao() {
    if (!mod || indexVehicle < 0 || size_t(indexVehicle) >= mod->listVehicles.size()) {
        engine::Log::error("Índice fora do limite!");
        return;
    }
    auto* dados = vehiclePrefab ? vehiclePrefab->getComponent<DadosCaminhao>() : nullptr;
    if (!dados) {
        engine::Log::error("DadosCaminhao não encontrado no objeto!");
        return;
    }
    const float preco = dados->precoCaminhao;
    if (preco <= 0) {
        if (hudGame) hudGame->mensagem("ALUGUE OU COMPRE O CAMINHÃO PARA PROSSEGUIR.");
        return;
    }
    if (!dinheiro || preco > dinheiro->dinheiro) {
        engine::Log::info("Saldo Insuficiente");
        if (hudGame) hudGame->mensagem("SALDO INSUFICIENTE, ALUGUE COM (ADS)");
        return;
    }
    Data* data = vehiclePrefab->getComponent<Data>();
    if (!data) {
        // A template that came rigged keeps no save file: the purchase could not be recorded.
        engine::Log::warning("SelecaoCarro: ", vehiclePrefab->name(), " has no save file and is not sold; it can be rented");
        return;
    }
    if (!data->carregado()) {
        // Until its first load a bought truck still looks locked, and would be charged twice.
        engine::Log::warning("SelecaoCarro: ", vehiclePrefab->name(), " is not loaded yet; the purchase waits");
        return;
    }
    const int32_t antes = data->isComprado;
    data->isComprado = 1;
    if (auto salvo = data->salvar(); !salvo) {
        data->isComprado = antes;
        engine::Log::error("SelecaoCarro: the purchase of ", vehiclePrefab->name(),
                           " was not recorded, nothing is charged: ", salvo.error());
        return;
    }
    dinheiro->diminuirDinheiro(preco);
    UpdateHUD();
    if (size_t(indexVehicle) < isDesbloqueado.size()) isDesbloqueado[size_t(indexVehicle)] = true;
}

void SelecaoCarro::driveVehicle() {
    const bool livre = indexVehicle >= 0 && size_t(indexVehicle) < isDesbloqueado.size() &&
                       isDesbloqueado[size_t(indexVehicle)];
    if (!livre) {
        if (hudGame) hudGame->mensagem("Desbloqueie ou Compre");
        return;
    }
    startSequence(spawnModScene());
    if (mod)
        for (auto& modelo : mod->listVehicles)
            if (modelo) modelo->setActive(false);
}

void SelecaoCarro::openGarage() {
    UpdateHUD();
    HUDGame* hud = mod ? mod->hud.get() : nullptr;
    if (!hud) return;
    if (hud->menu1) hud->menu1->setActive(true);
    if (hud->menu2) hud->menu2->setActive(false);
    if (hud->menuGarage) hud->menuGarage->setActive(true);
    if (cam) cam->setEnabled(true);
    if (menuCam) menuCam->setEnabled(false);
    if (cam) cam->ajustarCam();
}

void SelecaoCarro::instanceVehicle(int index, engine::GameObject* spawn) {
    // A drive or a profile's starter pick may hold the index of a mod that is gone.
    if (!mod || index < 0 || size_t(index) >= mod->listVehicles.size()) {
        engine::Log::warning("instanceVehicle: índice ", index, " fora do catálogo de caminhões");
        return;
    }
    auto* modelo = mod->listVehicles[size_t(index)].get();
    if (!modelo) return;
    // The old copy lives to the end of the frame, while the new one is rigged.
    if (vehiclePrefab) scene().destroy(vehiclePrefab.get());
    engine::Pose pose;
    if (spawn) pose = {spawn->transform().position(), spawn->transform().rotation()};
    auto* copy = scene().instantiate(*modelo, pose);
    // The name keys the truck's save file.
    copy->setName(modelo->name());
    vehiclePrefab = copy;
    indiceCopia_ = index;
    rig(*copy);
    if (pente) pente->vehicle = copy->getComponent<engine::VehicleController>();
}

// A failure leaves the half-rigged copy as the current truck.
void SelecaoCarro::rig(engine::GameObject& copy) const {
    auto* configure = copy.addComponent<ConfigureMod>();
    copy.setActive(true);
    configure->vhSetup = vehicleType;
    configure->prefabLensFlareFarol = lensFlare;
    configure->clothesFileName = clothesFileName;
    try {
        configure->addScriptInVehicle(copy);
    } catch (...) {
        engine::Log::error("ERRO REAL: ", engine::describeException(std::current_exception()));
    }
}

// Step 1 at once: the dealership away, loading pictures and the driver made on foot; the spawn choice after 10 s.
engine::Sequence SelecaoCarro::spawnModScene() {
    if (HUDGame* hud = hudGame.get()) mostrarSe(hud->menuConcessionaria.get(), false);
    if (load) load->loadingMenu();
    // Two drivers would answer the same on-foot controls: the previous drive's goes.
    if (motorista_) scene().destroy(motorista_.get());
    motorista_ = criarMotorista();
    co_await engine::seconds(10);
    if (HUDGame* hud = hudGame.get()) mostrarSe(hud->menuSelecaoSpawn.get(), true);
    if (spawnPlayer) {
        co_await engine::until([this] { return !spawnPlayer || spawnPlayer->selecionado; });
    } else {
        engine::Log::warning("spawnModScene: sem escolha de ponto de partida; os pontos ficam como estão");
    }
    colocarNaCena();
}

// A copy of the driver template at the driver's spawn point, its on-foot controls taken by the interface record.
engine::GameObject* SelecaoCarro::criarMotorista() {
    if (!playerPrefab) {
        engine::Log::warning("spawnModScene: sem modelo de motorista");
        return nullptr;
    }
    engine::Pose pose;
    if (spawnPlayerPos) pose = {spawnPlayerPos->transform().position(), spawnPlayerPos->transform().rotation()};
    engine::GameObject* driver = scene().instantiate(*playerPrefab, pose);
    driver->setActive(true);  // templates are kept inactive, and a copy keeps its template's flag
    ligarControlesAPe(*driver);
    return driver;
}

// Without the joystick canvas or its enter button the record keeps its earlier references.
void SelecaoCarro::ligarControlesAPe(engine::GameObject& driver) {
    engine::GameObject* joysticks = driver.find(kJoysticks);
    auto* canvas = joysticks ? joysticks->getComponent<engine::Canvas>() : nullptr;
    engine::GameObject* enter = canvas ? joysticks->find(kEntrar) : nullptr;
    auto* button = enter ? enter->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    if (auto* system = driver.getComponent<EnterExitSystem>()) {
        button->onClick.addListener(*system, [system] { system->OnEnterButtonPressed(); });
        system->camPlayer = dynamic_cast<engine::CameraBrain*>(camPlayer.get());
    }
    if (HUDGame* hud = hudGame.get()) {
        hud->EnterExitCar = button;
        hud->playerControls = joysticks;
    }
    ligarCanvas(joysticks);
    if (auto* controller = driver.getComponent<DriverController>()) controller->hudPlayer = canvas;
}

// Step 3: the truck at the (possibly moved) truck spawn point, the driver on foot at the driver's.
void SelecaoCarro::colocarNaCena() {
    HUDGame* hud = hudGame.get();
    if (hud) mostrarSe(hud->menuSelecaoSpawn.get(), false);
    engine::GameObject* driver = motorista_.get();
    if (gps) gps->playerReal = driver;
    const engine::GameObject* antes = vehiclePrefab.get();
    instanceVehicle(indexVehicle, spawnVehicleScene.get());
    engine::GameObject* truck = vehiclePrefab.get() != antes ? vehiclePrefab.get() : nullptr;
    if (!truck) engine::Log::error("spawnModScene: sem caminhão para a viagem");
    if (hud) {
        ligarCanvas(hud->hudGeral.get());
        mostrarSe(hud->VehicleControls.get(), false);
    }
    if (pexlo) pexlo->DestroyAd();
    desligarModelos();
    if (driver && spawnPlayerPos)
        driver->transform().setPositionAndRotation(spawnPlayerPos->transform().position(),
                                                   spawnPlayerPos->transform().rotation());
    camera* drivingCam = updateHud ? updateHud->cam.get() : nullptr;
    if (auto* controller = driver ? driver->getComponent<DriverController>() : nullptr) {
        if (truck && updateHud) updateHud->updateControls(truck);
        controller->mainCamera = drivingCam ? &drivingCam->gameObject() : nullptr;
        controller->inicializarPlayer();
    }
    if (camPlayer) camPlayer->setEnabled(true);
    if (drivingCam) drivingCam->setEnabled(false);
    if (cam) cam->ajustarCam();
    if (drivingCam) drivingCam->modeloVisual = driver;
    if (pexlo) pexlo->ShowInterstitialAd();
}

// Every truck template and every trailer template off.
void SelecaoCarro::desligarModelos() {
    if (mod)
        for (auto& modelo : mod->listVehicles)
            if (modelo) modelo->setActive(false);
    if (modReboque)
        for (auto& modelo : modReboque->listReboques)
            if (modelo) modelo->setActive(false);
}

// Step 1 at once: menus away, loading pictures, driving camera; the truck comes 10 s later.
engine::Sequence SelecaoCarro::InitializeTruckProfile() {
    HUDGame* hud = hudGame.get();
    if (hud && hud->menuConcessionaria) {
        if (auto* canvas = hud->menuConcessionaria->getComponent<engine::Canvas>()) canvas->setEnabled(false);
        hud->menuConcessionaria->setActive(false);
    }
    if (hudM && hudM->createProfile) hudM->createProfile->setActive(false);
    if (hud) {
        mostrarSe(hud->menu1.get(), true);
        mostrarSe(hud->menu2.get(), true);
    }
    if (hudM && hudM->menuPrincipal) hudM->menuPrincipal->setActive(false);
    if (load) load->loadingMenu();
    if (cam) cam->setEnabled(true);
    if (menuCam) menuCam->setEnabled(false);
    co_await engine::seconds(10);
    primeiraViagem();
}

// The first drive checks no unlock: the starter truck is driven whether or not it is unlocked or bought.
void SelecaoCarro::primeiraViagem() {
    HUDGame* hud = hudGame.get();
    if (hud) {
        ligarCanvas(hud->hudGeral.get());
        mostrarSe(hud->VehicleControls.get(), true);
    }
    const engine::GameObject* antes = vehiclePrefab.get();
    instanceVehicle(indexVehicle, spawnVehicleScene.get());
    // A truck that could not be made leaves the steps that need it out; the others still run.
    engine::GameObject* truck = vehiclePrefab.get() != antes ? vehiclePrefab.get() : nullptr;
    if (!truck) engine::Log::error("InitializeTruckProfile: sem caminhão para a primeira viagem");
    if (truck && gps) gps->playerReal = truck;
    if (truck && updateHud) updateHud->updateControls(truck);
    if (pexlo) pexlo->DestroyAd();
    if (mod)
        for (auto& modelo : mod->listVehicles)
            if (modelo) modelo->setActive(false);
    if (cam) cam->ajustarCam();
    if (truck && updateHud && updateHud->hudf) updateHud->hudf->aceitarTrabalhoSorteado();
}

}  // namespace game
