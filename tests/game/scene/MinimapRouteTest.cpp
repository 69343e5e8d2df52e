// Under Xvfb: the minimap of a drive in the whole game scene on map 1. After the first drive's truck has moved
// off with a route holder guiding it to a delivery point, one frame drawn by the GL back end leaves the route
// line and the player icon in the minimap camera's texture (and the HUD's picture shows that texture).
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>

#include "engine/image/Picture.h"
#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/freight/BillBoardIcones.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/presentation/NewMapActivate.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/engine/render/gl/GlTestWindow.h"
#include "tests/game/scene/FirstDrive.h"

namespace {

using engine::GameObject;

struct Counts {
    int line = 0;  // the route line's flat blue
    int icon = 0;  // the player icon's yellow
};

Counts count(const std::vector<uint8_t>& rgba) {
    Counts c;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        c.line += b > 150 && b > r + 80 && g > 80 && g < b;
        c.icon += r > 150 && g > 120 && b < r / 2;
    }
    return c;
}

}  // namespace

TEST(MinimapRoute, TheMinimapOfADriveOnMap1ShowsTheRouteAndTheIcon) {
    testing_support::GlTestWindow window(320, 240);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    game_test::Game g;
    GameObject* truckObject = game_test::firstDrive(g);
    ASSERT_TRUE(truckObject);
    auto* truck = truckObject->getComponent<engine::VehicleController>();
    ASSERT_TRUE(truck);

    game::ExemploGPS& holder = *g.one<game::NewMapActivate>()->exemploGPS1;
    holder.destino = g.object("Mapa1").find("PontosEntrega")->child(2);
    holder.LoadGPS();
    ASSERT_TRUE(holder.gps->gpsAtivado);
    truck->input().setAutoSetup(false);
    truck->combustionEngine().start();
    truck->transmission().setGear(truck->transmission().neutralIndex() + 1);
    g.world.runFor(7);  // the starter turns for some 6 s
    ASSERT_TRUE(truck->combustionEngine().running());
    const engine::Vec3 start = truck->transform().position();
    truck->input().setHandbrake(0);
    truck->input().setThrottle(0.4f);
    g.world.runFor(3);
    truck->input().setThrottle(0);
    truck->input().setBrake(1);
    g.world.runFor(1);
    EXPECT_GT(engine::distance(truck->transform().position(), start), 1.0f) << "the truck drove off";
    ASSERT_TRUE(holder.gps->gpsAtivado);

    engine::GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    renderer.render(g.world.scene(), window.width(), window.height());
    engine::Camera* cam = g.one<game::BillBoardIcones>()->cameraMinimapa->getComponent<engine::Camera>();
    const engine::Texture& t = *cam->targetTexture;
    ASSERT_TRUE(t.gpu.renderTarget);
    std::vector<uint8_t> picture(size_t(t.width() * t.height() * 4));
    glBindTexture(GL_TEXTURE_2D, t.gpu.handle);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Rows bottom up as GL keeps them: the picture is kept upside down, as it is only to look at.
    auto png = engine::encodePng(picture.data(), t.width(), t.height()).valueOr({});
    std::ofstream((std::filesystem::temp_directory_path() / "minimap_route.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    Counts c = count(picture);
    // A 2 m line across a 150 m view of 256 pixels is 3 to 4 pixels wide, for at least some 60 m of route.
    EXPECT_GT(c.line, 250) << "route line pixels";
    EXPECT_GT(c.icon, 40) << "player icon pixels";
    // The icon stands at the picture's centre, its arrowhead pointing up the picture (2 m ahead of its centre).
    const uint8_t* ahead = &picture[size_t(((t.height() / 2 + 4) * t.width() + t.width() / 2) * 4)];
    EXPECT_TRUE(ahead[0] > 150 && ahead[2] < ahead[0] / 2) << int(ahead[0]) << " " << int(ahead[1]) << " " << int(ahead[2]);
}
