#pragma once
// Trailer tests: rigging fixtures of empty named objects, the built-in trailer models from the content folder,
// and a tractor with a fifth wheel carrying ConectarTrailer, on flat ground.
#include <initializer_list>
#include <string>

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/LightsManager.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/ConfigureTrailer.h"
#include "game/freight/HitchModuleTexts.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace trailer_test {

using namespace engine;
using vehicle_test::kStep;

// Empty objects named by `path`s ("Reboque1/FL" makes "FL" under "Reboque1"), below a new root.
inline GameObject* named(Scene& s, const std::string& root, std::initializer_list<const char*> paths) {
    GameObject* r = s.createObject(root);
    for (const char* path : paths) {
        GameObject* parent = r;
        std::string p = path;
        for (size_t start = 0;;) {
            size_t slash = p.find('/', start);
            std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            GameObject* next = parent->find(part);
            if (!next) next = s.createObject(part, parent);
            parent = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    return r;
}

inline game::ConfigureTrailer* rig(GameObject& root) {
    auto* c = root.addComponent<game::ConfigureTrailer>();
    c->vhSetup = VehiclePreset::semiTrailer();
    c->addScriptInTrailer(root);
    return c;
}

// A built-in model from the content folder made by the build, at `at`.
inline GameObject* builtIn(Scene& s, const std::string& name, Vec3 at) {
    if (!s.engine().service<ContentLibrary>())
        s.engine().setService<ContentLibrary>(std::make_unique<ContentLibrary>(testing_support::contentDir()));
    auto* library = s.engine().service<ContentLibrary>();
    if (!library->model(name)) library->load({name}, {});
    const ModelData* model = library->model(name);
    if (!model) return nullptr;
    GameObject* root = ModelBuilder::build(s, *model, name);
    root->transform().setPosition(at);
    return root;
}

constexpr float kFifthWheelHeight = 1.2f;  // above the tractor's origin, as the built-in tractors have it
constexpr float kFifthWheelZ = -1.6f;

// A tractor standing with its fifth wheel `ahead` metres in front of a built-in trailer's kingpin; the trailer
// rigged by ConfigureTrailer; a coupling button; the engine running once `settle` ran.
struct Hitch {
    testing_support::TestWorld w{kStep};
    GameObject* truckObject = nullptr;
    GameObject* trailerObject = nullptr;
    GameObject* fifthWheel = nullptr;
    VehicleController* truck = nullptr;
    game::ConectarTrailer* hitch = nullptr;
    Button* button = nullptr;

    explicit Hitch(float ahead = 0.1f, const char* model = "CarretaPadrao") {
        Scene& s = w.scene();
        vehicle_test::ground(s, 0, 1000);
        trailerObject = builtIn(s, model, {0, kFifthWheelHeight + 0.02f, 0});
        if (trailerObject) rig(*trailerObject);
        truckObject = vehicle_test::tractor(s, {0, 0.02f, ahead - kFifthWheelZ});
        VehiclePreset tp = vehicle_test::truckPreset(8000, 140000);
        tp.module.kind = VehicleModuleKind::TrailerHitch;
        tp.module.pointOffset = {0, 1.3f, -1.6f};
        truck = vehicle_test::setUp(*truckObject, tp, vehicle_test::fourWheels());
        truck->input().setAutoSetup(false);
        fifthWheel = s.createObject("attachmentpoint", truckObject);
        fifthWheel->transform().setLocalPosition({0, kFifthWheelHeight, kFifthWheelZ});
        auto* sphere = fifthWheel->addComponent<SphereCollider>();
        sphere->setRadius(0.4f);
        sphere->setTrigger(true);
        hitch = fifthWheel->addComponent<game::ConectarTrailer>();
        hitch->caminhao = truck;
        hitch->attachmentPoinTruck = fifthWheel;
        game::HitchModuleTexts::watch(*truck);
        GameObject* b = s.createObject("engate");
        button = b->addComponent<Button>();
        b->setActive(false);
        hitch->engate = button;
    }
    // Past the trailer's rigging delay; the truck's engine started.
    void settle() {
        w.runFor(0.5);
        truck->combustionEngine().start();
        w.runFor(1.0);
    }
    void press() { button->onClick.invoke(); }
    Rigidbody* trailerBody() const { return trailerObject->getComponent<Rigidbody>(); }
    VehicleController* trailer() const { return trailerObject->getComponent<VehicleController>(); }
    GameObject* kingpin() const { return trailerObject->find("AttachmentPoint"); }
    float gap() const {
        return distance(fifthWheel->transform().position(), kingpin()->transform().position());
    }
    void drive(float throttle, double seconds) {
        truck->input().setHandbrake(0);
        truck->input().setThrottle(throttle);
        w.runFor(seconds);
        truck->input().setThrottle(0);
    }
};

}  // namespace trailer_test
