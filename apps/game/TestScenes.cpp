/*
 * Maps the names that --test-scene accepts to the functions that build the scenes, through one
 * constant table. main looks a name up first to reject an unknown one, with the joined list of
 * names in the message, and again to get the builder it runs.
 */
#include "apps/game/TestScenes.h"

#include "apps/game/testscenes/TruckScene.h"
#include "apps/game/testscenes/VehicleScene.h"
#include "apps/game/testscenes/CamerasScene.h"
#include "apps/game/testscenes/TrailerScene.h"
#include "apps/game/testscenes/DealershipScene.h"
#include "apps/game/testscenes/DriverScene.h"
#include "apps/game/testscenes/FigureScene.h"
#include "apps/game/testscenes/FreightJobScene.h"
#include "apps/game/testscenes/OnFootScene.h"
#include "apps/game/testscenes/SettingsScene.h"
#include "apps/game/testscenes/SkyScene.h"
#include "apps/game/testscenes/ShowroomScene.h"
#include "apps/game/testscenes/MenuCamerasScene.h"
#include "apps/game/testscenes/WidgetsScene.h"
#include "apps/game/testscenes/TrafficScene.h"
#include "apps/game/testscenes/WorldScene.h"
#include "apps/game/testscenes/RoadScene.h"
#include "apps/game/testscenes/WorkshopScene.h"
#include "apps/game/testscenes/MinimapScene.h"

namespace {
// The order here is the order of the printed list. Names must differ, because the lookup stops at
// the first match and a second row with the same name would never be reached.
const TestScene kTestScenes[] = {
    {"widgets", buildWidgetsScene},
    {"dealership", buildDealershipScene},
    {"map", buildMapVisitScene},
    {"showroom", buildShowroomScene},
    {"truck", buildTruckScene},
    {"vehicle", buildVehicleScene},
    {"trailers", buildTrailerScene},
    {"figure", buildFigureScene},
    {"onfoot", buildOnFootScene},
    {"sky-day", buildSkyDayScene},
    {"sky-night", buildSkyNightScene},
    {"sky-storm", buildSkyStormScene},
    {"traffic", buildTrafficScene},
    {"settings", buildSettingsTestScene},
    {"menucameras", buildMenuCamerasScene},
    {"world", buildWorldScene},
    {"freight", buildFreightJobScene},
    {"road", buildRoadScene},
    {"cameras", buildCamerasScene},
    {"workshop", buildWorkshopTestScene},
    {"minimap", buildMinimapScene},
    {"driver", buildDriverScene},
    {"clothesshop", buildClothesShopScene},
};
}  // namespace

// The match is exact, so "Truck" does not find "truck". The pointer leads into the static table:
// it stays valid while the program runs and must not be freed.
const TestScene* findTestScene(const std::string& name) {
    for (const TestScene& s : kTestScenes)
        if (name == s.name) return &s;
    return nullptr;
}

std::string testSceneNames() {
    std::string names;
    // The separator goes in front of a name, except when nothing has been added yet: "widgets",
    // then "widgets, dealership".
    for (const TestScene& s : kTestScenes) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}
