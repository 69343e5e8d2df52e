/*
 * Builds the minimap: a player arrow, a camera hanging above it, route drawers, one route holder
 * per map and the picture on the driving HUD. The arrow comes first because the camera is its
 * child and the route parts refer to it. The camera renders into a texture that the HUD image
 * shows, and it sees only the minimap layer, so the arrow and the job icons are moved there.
 * Without a driving HUD the rest is still built.
 */
#include "game/freight/scene_gps.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/freight/BillBoardIcones.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/RouteDrawer.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Layers.h"
#include "game/presentation/SceneWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Canvas units of the 1920 x 1080 driving HUD: left of centre, between the door buttons and the steering
// arrows.
constexpr engine::Vec2 kMinimapAt{-560, -60};
// Square like the camera's texture, so the picture is not stretched.
constexpr engine::Vec2 kMinimapSize{260, 260};

std::shared_ptr<engine::Material> flatMaterial(const char* name, Color colour) {
    auto m = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kUnlitColor), name);
    m->color = colour;
    return m;
}

// A layer belongs to one object, so the walk visits the children too; a part left on another layer
// would not show on the minimap.
void putOnMinimapLayer(GameObject& g) {
    g.walk([](GameObject& o) {
        o.setLayer(kMinimapLayer);
        return true;
    });
}

// An arrowhead lying flat, pointing along the icon's +Z (the followed object's forward), metres. Both faces,
// so that it shows whichever way the renderer culls. Lifted above the route line, which lies at road level.
std::shared_ptr<engine::Mesh> arrowMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "IconeJogador";
    constexpr float lift = 3;
    // Tip, one tail, notch, other tail: 12 long and 10 wide, with the notch at z = -2, three ahead
    // of the tails.
    mesh->positions = {{0, lift, 7}, {-5, lift, -5}, {0, lift, -2}, {5, lift, -5}};
    // Two triangles share the edge from tip to notch; the last six indices repeat them in reverse
    // winding for the other face.
    mesh->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh->recalculateNormals();
    return mesh;
}

GameObject* buildPlayerIcon(engine::Scene& scene, const WorldScene& world) {
    GameObject* icon = scene.createObject("IconeJogador");
    // Without a spawn the icon stays at the pose it was created with.
    if (world.shared.worldSpawn) {
        const engine::Transform& at = world.shared.worldSpawn->transform();
        icon->transform().setPositionAndRotation(at.position(), at.rotation());
    }
    icon->addComponent<engine::MeshFilter>(arrowMesh());
    auto* renderer = icon->addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(flatMaterial("IconeJogador", Color(1, 0.85f, 0.1f, 1)));
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    putOnMinimapLayer(*icon);
    return icon;
}

// Straight down from above the icon, its up the icon's forward, so the followed object heads up the picture.
engine::Camera* buildMinimapCamera(engine::Scene& scene, GameObject& icon) {
    GameObject* object = scene.createObject("CameraMinimapa", &icon);
    object->transform().setLocalPosition({0, GpsScene::kCameraHeight, 0});
    object->transform().setLocalRotation(engine::Quat::euler(90, 0, 0));
    auto* cam = object->addComponent<engine::Camera>();
    cam->orthographic = true;
    // orthographicSize is half the height of the view, so the picture spans kViewAcross metres: a
    // span of 200 would need 100 here.
    cam->orthographicSize = GpsScene::kViewAcross / 2;
    cam->nearClipPlane = 1;
    // Twice the camera's height puts the icon's own level in the middle of the range, so ground
    // that drops below the icon on a slope is still drawn.
    cam->farClipPlane = GpsScene::kCameraHeight * 2;
    cam->cullingMask = kMinimapLayerBit;
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0.12f, 0.16f, 0.2f, 1);
    cam->targetTexture = std::make_shared<engine::Texture>(GpsScene::kTexturePixels, GpsScene::kTexturePixels);
    return cam;
}

void addRouteDrawer(const MapRecord& map, const std::shared_ptr<engine::Material>& line, GameObject* icon) {
    // A map without its GPS object or component gets no drawer; the other map is unaffected.
    if (!map.gpsObject || !map.gps) return;
    auto* drawer = map.gpsObject->addComponent<RouteDrawer>();
    drawer->materialLinha = line;
    map.gps->routeDrawer = drawer;
    map.gps->playerIcone = icon;
}

ExemploGPS* routeHolder(engine::Scene& scene, const char* name, const MapRecord& map, GameObject* icon) {
    auto* holder = scene.createObject(name)->addComponent<ExemploGPS>();
    holder->origem = icon;
    holder->gps = map.gps;
    return holder;
}

BillBoardIcones* buildBillboard(engine::Scene& scene, const WorldScene& world, GameObject& camera) {
    auto* b = scene.createObject("BillBoardIcones")->addComponent<BillBoardIcones>();
    b->cameraMinimapa = &camera;
    // The icons of both maps go into one list, those of map1 first.
    for (const MapRecord* map : {&world.map1, &world.map2})
        for (GameObject* icon : map->jobIcons) {
            putOnMinimapLayer(*icon);
            b->icones.push_back(icon);
        }
    return b;
}

}  // namespace

GpsScene buildGpsScene(engine::Scene& scene, const PresentationScene& records, const WorldScene& world) {
    GpsScene out;
    out.playerIcone = buildPlayerIcon(scene, world);
    // One material serves the drawers of both maps.
    auto line = flatMaterial("LinhaRota", Color(0.15f, 0.65f, 1, 1));
    addRouteDrawer(world.map1, line, out.playerIcone);
    addRouteDrawer(world.map2, line, out.playerIcone);
    out.exemploGPS1 = routeHolder(scene, "ExemploGPSMapa1", world.map1, out.playerIcone);
    out.exemploGPS2 = routeHolder(scene, "ExemploGPSMapa2", world.map2, out.playerIcone);
    out.cameraMinimapa = buildMinimapCamera(scene, *out.playerIcone);
    out.billboard = buildBillboard(scene, world, out.cameraMinimapa->gameObject());
    if (records.hudGame && records.hudGame->hudGeral) {
        // Needs the camera built above, because the sprite is made from its target texture.
        out.minimapa = widgets::image(*records.hudGame->hudGeral, "Minimapa", kMinimapAt, kMinimapSize,
                                      engine::Sprite::create(out.cameraMinimapa->targetTexture));
        out.minimapa->raycastTarget = false;
    }
    return out;
}

}  // namespace game
