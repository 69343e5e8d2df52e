#pragma once
// The one place where the subsystems' scene parts are tied together: each part builds only its own objects and
// returns a record; every reference from one subsystem to another is set here, after all parts exist.
#include "engine/core/Engine.h"
#include "game/driver/scene_driver.h"
#include "game/freight/scene_freight.h"
#include "game/freight/scene_road.h"
#include "game/freight/scene_gps.h"
#include "game/lobby/scene_lobby.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/scene_presentation.h"
#include "game/presentation/scene_settings.h"
#include "game/presentation/scene_world.h"
#include "game/shell/scene_shell.h"
#include "game/trucks/scene_trucks.h"
#include "game/workshop/scene_paint.h"
#include "game/workshop/scene_workshop.h"

namespace engine {
class Camera;
class Light;
class MobileInput;
class TrafficSpawner;
}  // namespace engine

namespace game {

struct SceneParts {
    PresentationScene records;
    WorldScene world;
    ShellScene shell;
    TrucksScene trucks;
    FreightScene freight;
    RoadScene road;
    GpsScene gps;
    ModsScene mods;
    SettingsScene settings;
    LobbyScene lobby;
    WorkshopScene workshop;
    PaintScene paint;
    DriverScene driver;
};

// The engine services the scene's parts find when they are made: the multiplayer client, with the settings
// store's server (127.0.0.1 by default) over ENet, unless the engine has a client already (a test's).
void wireServices(engine::Engine& engine);
void wireScene(const SceneParts& parts);
// The freight jobs' part of wireScene (FreightWiring.cpp).
void wireFreight(const SceneParts& parts);
// The road services: fuel stations on both maps, the out-of-fuel and tow pop-ups, the tow service (RoadWiring.cpp).
void wireRoad(const SceneParts& parts);

// What the settings act on, from the parts that own them; any may be missing.
struct SettingsTargets {
    engine::Light* sun = nullptr;
    engine::Camera* camera = nullptr;  // the driving camera's engine camera
    engine::TrafficSpawner* spawner = nullptr;
    engine::MobileInput* controls = nullptr;
};

void wireSettings(const SettingsScene& settings, const SettingsTargets& targets);

}  // namespace game
