#pragma once
// The minimap part of the scene, attached to the maps' content through their records: the route line beside
// each map's GPS, the minimap player icon both GPSs move, one route holder per map (its origin the icon), the
// minimap camera above the icon drawing only the minimap layer into a texture, and that texture's image in the
// driving HUD's corner. The wiring step hands the route holders to the map switch.
#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/scene_presentation.h"
#include "game/presentation/scene_world.h"

namespace engine {
class Camera;
}

namespace game {

class BillBoardIcones;
class ExemploGPS;

struct GpsScene {
    engine::GameObject* playerIcone = nullptr;
    ExemploGPS* exemploGPS1 = nullptr;
    ExemploGPS* exemploGPS2 = nullptr;
    engine::Camera* cameraMinimapa = nullptr;
    engine::Image* minimapa = nullptr;
    BillBoardIcones* billboard = nullptr;

    // Metres: the view is this wide and high, whatever the camera's height.
    static constexpr float kViewAcross = 150;
    // Metres above the icon; far enough up that icons turned to the camera face nearly straight up.
    static constexpr float kCameraHeight = 300;
    static constexpr int kTexturePixels = 256;
};

// The image goes into the records' `hudGeral` (the wiring moves it with the rest onto the driving canvas).
GpsScene buildGpsScene(engine::Scene& scene, const PresentationScene& records, const WorldScene& world);

}  // namespace game
