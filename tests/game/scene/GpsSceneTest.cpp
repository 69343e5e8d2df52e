// The minimap in the whole game scene: the route line beside each map's GPS, the player icon both GPSs move,
// the route holders the map switch keeps, the top-down minimap camera and its picture in the driving HUD, and a
// first drive followed by the icon while a route holder guides it to a delivery point.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "game/freight/BillBoardIcones.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/RouteDrawer.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Layers.h"
#include "game/presentation/NewMapActivate.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/FirstDrive.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Joins the path, so "Mapa1" looks up "GPSMapa1". A missing object throws, while a missing
// component gives null for the caller to check.
game::GPS* gpsOf(game_test::Game& g, const char* map) {
    return g.object(std::string("GPS") + map).getComponent<game::GPS>();
}

// Finds an object by name alone, for those whose path the test does not know. The !found test
// keeps the first match even if the walk goes on to other objects.
GameObject& named(game_test::Game& g, const std::string& name) {
    GameObject* found = nullptr;
    g.world.scene().walk([&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
        return !found;
    });
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
}

// Climbs the parents starting with g itself, so an object counts as its own ancestor; a null g
// gives false.
bool isAncestor(const GameObject* ancestor, const GameObject* g) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

}  // namespace

TEST(GpsScene, EachMapsGPSDrawsItsLineBesideItAndMovesTheOnePlayerIcon) {
    game_test::Game g;
    g.launch();
    GameObject* icon = nullptr;
    for (const char* map : {"Mapa1", "Mapa2"}) {
        SCOPED_TRACE(map);
        game::GPS* gps = gpsOf(g, map);
        ASSERT_TRUE(gps);
        ASSERT_TRUE(gps->routeDrawer);
        // The drawer must sit on the GPS's own object, so each map has its own one.
        EXPECT_EQ(&gps->routeDrawer->gameObject(), &gps->gameObject());
        ASSERT_TRUE(gps->routeDrawer->materialLinha);
        ASSERT_TRUE(gps->routeDrawer->line);
        EXPECT_EQ(gps->routeDrawer->line->gameObject().layer(), game::kMinimapLayer);
        ASSERT_TRUE(gps->playerIcone);
        // The first map's icon is remembered and the second map's compared with it, which proves
        // that both GPSs move one shared object.
        if (!icon) icon = gps->playerIcone.get();
        EXPECT_EQ(gps->playerIcone.get(), icon);
    }
    EXPECT_EQ(icon->layer(), game::kMinimapLayer);
    // No truck has been followed yet, so the icon must already wait at the world spawn point.
    EXPECT_LT(engine::distance(icon->transform().position(), g.object("SpawnMundo").transform().position()), 0.01f);
}

TEST(GpsScene, TheMapSwitchHoldsOneRouteHolderPerMapStartingAtTheIcon) {
    game_test::Game g;
    g.launch();
    auto* map = g.one<game::NewMapActivate>();
    ASSERT_TRUE(map->exemploGPS1 && map->exemploGPS2);
    EXPECT_NE(map->exemploGPS1.get(), map->exemploGPS2.get());
    EXPECT_EQ(map->exemploGPS1->gps.get(), gpsOf(g, "Mapa1"));
    EXPECT_EQ(map->exemploGPS2->gps.get(), gpsOf(g, "Mapa2"));
    for (game::ExemploGPS* holder : {map->exemploGPS1.get(), map->exemploGPS2.get()}) {
        // Both holders are compared with map 1's icon, which is enough because the two GPSs share
        // it. The destination stays empty until something sets it.
        EXPECT_EQ(holder->origem.get(), gpsOf(g, "Mapa1")->playerIcone.get());
        EXPECT_FALSE(holder->destino);
    }
    EXPECT_EQ(g.one<game::SelecaoCarro>()->gps.get(), gpsOf(g, "Mapa1")) << "the first drive's truck is followed";
}

TEST(GpsScene, TheMinimapCameraLooksStraightDownOnTheMinimapLayerIntoTheHudsPicture) {
    game_test::Game g;
    g.launch();
    // Gives the per-frame code two frames to run before directions and positions are read.
    g.world.runFrames(2);
    GameObject* icon = gpsOf(g, "Mapa1")->playerIcone.get();
    auto* billboard = g.one<game::BillBoardIcones>();
    ASSERT_TRUE(billboard && billboard->cameraMinimapa);
    GameObject* cameraObject = billboard->cameraMinimapa.get();
    // As a child of the icon, the camera is carried along with it.
    EXPECT_EQ(cameraObject->parent(), icon);
    auto* cam = cameraObject->getComponent<engine::Camera>();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic);
    // The orthographic size is half the view's height, so 75 gives a view 150 m high.
    EXPECT_NEAR(cam->orthographicSize * 2, 150, 1e-3);
    EXPECT_EQ(cam->cullingMask, game::kMinimapLayerBit);
    EXPECT_LT(engine::distance(cameraObject->transform().forward(), {0, -1, 0}), 1e-4f);
    const Vec3 above = cameraObject->transform().position() - icon->transform().position();
    EXPECT_GT(above.y, 100.0f);
    // No sideways offset from the icon, so looking straight down puts it at the picture's centre.
    EXPECT_LT(std::abs(above.x) + std::abs(above.z), 1e-3f);
    ASSERT_TRUE(cam->targetTexture);
    // The minimap camera must not be picked as the current view, or the screen would show the map
    // from above.
    EXPECT_NE(engine::Camera::current(g.world.scene()), cam);

    // The job icons are on the minimap layer, turned to the camera.
    ASSERT_GE(billboard->icones.size(), 4u);
    for (const auto& jobIcon : billboard->icones) {
        EXPECT_EQ(jobIcon->layer(), game::kMinimapLayer) << jobIcon->name();
        Vec3 to = (cameraObject->transform().position() - jobIcon->transform().position()).normalized();
        // Both vectors have unit length, so a dot product over 0.9999 allows a tilt of less than
        // one degree.
        EXPECT_GT(engine::dot(jobIcon->transform().forward(), to), 0.9999f) << jobIcon->name();
    }

    // Its picture sits in the driving HUD, over the camera's texture.
    auto* hud = g.one<game::HUDGame>();
    engine::Image* picture = named(g, "Minimapa").getComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->sprite());
    // Compares the texture object itself: the HUD must show the very texture the camera draws
    // into, not one that looks like it.
    EXPECT_EQ(picture->sprite()->texture(), cam->targetTexture);
    EXPECT_TRUE(isAncestor(hud->hudGeral.get(), &picture->gameObject()));

    // Every camera that draws the screen leaves the minimap layer out.
    g.world.scene().walk([&](GameObject& o) {
        for (auto* c : o.getComponents<engine::Camera>()) {
            // A camera without a target texture draws to the screen; the minimap camera has one
            // and is passed over, as it must see this layer.
            if (!c->targetTexture) {
                EXPECT_FALSE(c->drawsLayer(game::kMinimapLayer)) << o.name();
            }
        }
        // Returning true keeps the walk going, so later cameras are checked too.
        return true;
    });
}

TEST(GpsScene, AFirstDriveIsFollowedByTheIconAndARouteHolderGuidesItToADeliveryPoint) {
    game_test::Game g;
    // firstDrive() launches the scene and fills in the profile itself, so no launch() comes before
    // it.
    GameObject* truck = game_test::firstDrive(g);
    ASSERT_TRUE(truck);
    game::GPS* gps = gpsOf(g, "Mapa1");
    EXPECT_EQ(gps->playerReal.get(), truck);
    // The truck is a physics body and may settle a little after it is placed, hence 1 m here
    // against 1 mm for the icon that copies its position.
    EXPECT_LT(engine::distance(truck->transform().position(), g.object("SpawnMundo").transform().position()), 1.0f);
    GameObject* icon = gps->playerIcone.get();
    EXPECT_LT(engine::distance(icon->transform().position(), truck->transform().position()), 1e-3f);
    EXPECT_LT(engine::distance(icon->transform().forward(), truck->transform().forward()), 1e-3f);
    EXPECT_TRUE(g.one<game::HUDGame>()->hudGeral->activeInHierarchy());
    EXPECT_TRUE(named(g, "Minimapa").activeInHierarchy());

    game::ExemploGPS& holder = *g.one<game::NewMapActivate>()->exemploGPS1;
    GameObject& point = *g.object("Mapa1").find("PontosEntrega")->child(0);
    // The destination must be set before LoadGPS(), which works out the route from the holder's
    // origin to it.
    holder.destino = &point;
    holder.LoadGPS();
    ASSERT_TRUE(gps->gpsAtivado);
    // Fatal, because back() and front() below may not be called on an empty route.
    ASSERT_GE(gps->rota.size(), 2u);
    // The route runs between points of the road graph, so it ends at the one nearest the delivery
    // point, not at the delivery point itself.
    EXPECT_EQ(gps->rota.back(), gps->FindNearestPoint(point.transform().position()));
    EXPECT_EQ(gps->rota.front(), gps->FindNearestPoint(icon->transform().position()));
    // The line is read only after a few frames, which give the drawer time to lay it along the new
    // route.
    g.world.runFrames(3);
    engine::LineRenderer& line = *gps->routeDrawer->line;
    EXPECT_TRUE(line.enabled());
    // The line has one position more than the route: the icon comes first, then the route points.
    // A route of 2 points gives 3 positions, with the last route point at index 2.
    ASSERT_EQ(line.positionCount(), int(gps->rota.size()) + 1);
    EXPECT_LT(engine::distance(line.getPosition(0), icon->transform().position()), 1e-3f);
    EXPECT_LT(engine::distance(line.getPosition(line.positionCount() - 1), gps->rota.back()->posicao), 1e-3f);
}
