#pragma once
// The dealership and the owner of the current truck: shows the selected catalogue truck as a live, rigged copy
// on the display spot, browses the catalogue, sells trucks for game money, keeps the run's unlock flags and gates
// the drive. Every truck copy of the game is made by instanceVehicle. It hosts the dealership drive; the first drive
// of a new profile runs on profile creation's component.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/platform/NumberFormat.h"
#include "engine/vehicle/VehiclePreset.h"

namespace game {

class HUDGame;
class Dinheiro;
class ModSystem;
class UpdateHud;
class HudMenu;
class GPS;
class Carregamento;
class PexloManager;
class SpawnSelect;
class camera;
class MenuCamera;
class PenteNaTurbina;
class LoadReboque;

class SelecaoCarro : public engine::Component {
public:
    engine::Ref<HUDGame> hudGame;
    engine::Ref<Dinheiro> dinheiro;
    engine::Ref<ModSystem> mod;
    engine::Ref<UpdateHud> updateHud;
    engine::Ref<HudMenu> hudM;
    engine::Ref<GPS> gps;
    engine::Ref<Carregamento> load;
    engine::Ref<PexloManager> pexlo;
    engine::Ref<SpawnSelect> spawnPlayer;
    // The on-foot camera rig's controller, switched on for the driver.
    engine::Ref<engine::Component> camPlayer;
    engine::Ref<camera> cam;
    engine::Ref<MenuCamera> menuCam;
    engine::Ref<PenteNaTurbina> pente;
    engine::Ref<LoadReboque> modReboque;
    // Handed to rigging for every copy.
    engine::VehiclePreset vehicleType;
    int indexVehicle = 0;
    // One flag per catalogue entry for this run (sized by the catalogue); never saved.
    std::vector<bool> isDesbloqueado;
    // The dealership display spot.
    engine::Ref<engine::GameObject> spawnPosition;
    // The rigged copy that is shown or driven.
    engine::Ref<engine::GameObject> vehiclePrefab;
    engine::Ref<engine::GameObject> playerPrefab;
    engine::Ref<engine::GameObject> spawnPlayerPos;
    engine::Ref<engine::GameObject> spawnVehicleScene;
    // The headlight flare template (kept inactive) handed to rigging.
    engine::Ref<engine::GameObject> lensFlare;
    // The driver's clothes file name, handed to rigging for every copy (given by the scene wiring).
    std::string clothesFileName;

    // Binds the dealership's buttons and shows the selected truck.
    void start() override;
    // The lock state of the selected truck on the catalogue's dealership widgets.
    void update() override;

    void nextVehicle();
    void previousVehicle();
    void UpdateHUD();
    void comprarCaminhao();
    void driveVehicle();
    void openGarage();
    // Replaces the current truck by a rigged copy of catalogue entry `index` placed at `spawnPosition`, named
    // exactly like its template, and hands its controller to `pente`. The old copy goes at the end of the frame.
    // An index outside the catalogue is logged and nothing is made.
    void instanceVehicle(int index, engine::GameObject* spawnPosition);
    // The dealership drive, hosted by this component.
    engine::Sequence spawnModScene();
    // The first drive of a new profile, hosted by the caller (profile creation).
    engine::Sequence InitializeTruckProfile();

private:
    void mostrar(int index);
    bool desbloqueado() const;
    // Step 2 of the first drive.
    void primeiraViagem();
    engine::GameObject* criarMotorista();
    void ligarControlesAPe(engine::GameObject& driver);
    // Step 3 of the dealership drive.
    void colocarNaCena();
    void desligarModelos();
    // Adds rigging to the copy, switches it on and rigs it in a guard that logs a failure.
    void rig(engine::GameObject& copy) const;

    // Formats prices.
    engine::NumberFormat brl_ = engine::NumberFormat::ptBR();
    // The catalogue entry the current truck was made from (-1: none).
    int indiceCopia_ = -1;
    // The driver made by the last dealership drive.
    engine::Ref<engine::GameObject> motorista_;
};

}  // namespace game
