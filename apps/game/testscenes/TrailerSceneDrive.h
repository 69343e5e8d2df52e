#pragma once
// The trailer scene's script: starts the engine, presses the coupling button once the kingpin is in range,
// then drives ahead in first gear and logs, once a second, how far the trailer's kingpin is from the fifth wheel
// and how level the trailer stands.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"

class TrailerSceneDrive : public engine::Component {
public:
    engine::Ref<engine::VehicleController> truck;
    engine::Ref<engine::GameObject> trailer;
    engine::Ref<engine::GameObject> fifthWheel;
    engine::Ref<engine::Button> engate;
    // Kept beside the pair, level with it, so a picture shows the truck and the whole trailer.
    engine::Ref<engine::GameObject> camera;

    static constexpr double kEngineAt = 1.0, kPressAt = 1.5, kDriveAt = 2.0;  // seconds of game time

    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void report();
    double elapsed_ = 0;
    double nextReport_ = kDriveAt + 1;
    bool engineStarted_ = false, pressed_ = false, driving_ = false;
};
