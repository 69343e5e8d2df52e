#pragma once
// Drives a truck that the multiplayer service makes for every player of the room. The template is the one
// registered with the client under its object name: every copy of it starts as another player's copy (input
// set-up off, body kinematic, posed by its PoseSync), and the copy this button makes is switched to the local
// player's. The screen goes over to driving only when the service made a copy.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace game {

class HUDGame;
class MenuCamera;
class camera;

class SelectTruckSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject> vehicle;
    engine::Ref<engine::GameObject> spawnVehicle;
    engine::Ref<engine::GameObject> prefabScene;
    engine::Ref<HUDGame> hud;
    engine::Ref<MenuCamera> menuCameraMovement;
    engine::Ref<camera> camVehicle;

    void SpawnOnlineTruckScene();
    engine::Sequence iniciarCena();

    static constexpr float kLoadingSeconds = 5;
    static constexpr float kSpacing = 12;  // metres between two players' starting places
    static constexpr int kSpawnPlaces = 10;

    // Where this player's copy starts: behind the spawn point by the local actor number.
    engine::Vec3 spawnPosition() const;

private:
    void takeControls(engine::GameObject& copy);
    void showControls();
};

}  // namespace game
